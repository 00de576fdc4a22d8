# Front door: `make run` and `make test` (see README.md).
PRESET_RUN  ?= dev
PRESET_TEST ?= ci
JOBS        ?= $(shell nproc)

.PHONY: run test deps build-run build-test bench clean

deps:
	@./scripts/install-deps

build-run: deps
	@cmake --preset $(PRESET_RUN) >/dev/null
	@cmake --build --preset $(PRESET_RUN) -j $(JOBS)

build-test: deps
	@cmake --preset $(PRESET_TEST) >/dev/null
	@cmake --build --preset $(PRESET_TEST) -j $(JOBS)

run: build-run
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
		./build/$(PRESET_RUN)/zorv2013; \
	else \
		echo "No display found: starting under xvfb-run (nothing will be visible)."; \
		xvfb-run -a ./build/$(PRESET_RUN)/zorv2013; \
	fi

test: build-test
	@ctest --preset $(PRESET_TEST) -j $(JOBS) $(CTEST_ARGS)

bench:
	@./scripts/install-deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target zorv_bench
	@./build/release/bench/zorv_bench

clean:
	rm -rf build
