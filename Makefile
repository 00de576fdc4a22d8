# Front door: `make run` and `make test` (see README.md).
# What users run: optimised, in unity batches as CI compiles them, no tests.
PRESET_RUN  ?= run
PRESET_TEST ?= ci
JOBS        ?= $(shell nproc)
# Extra flags for the bench run, e.g. BENCH_ARGS="--benchmark_filter=gravacao --benchmark_color=false".
BENCH_ARGS  ?=

FUZZ_SECONDS ?= 300
FUZZ_WORKERS ?= 2
FUZZ_TARGETS ?=

.PHONY: run test deps build-run build-test bench clean test-asan fuzz varredura-danos tabela-danos sequencias-teclas

deps:
	@./scripts/install-deps

# Only what running needs: the program, not the tests and benchmarks.
build-run: deps
	@cmake --preset $(PRESET_RUN) >/dev/null
	@cmake --build --preset $(PRESET_RUN) -j $(JOBS) --target zorv2013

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

# The unit and database tests of platform, model, persistence, import and
# submission under AddressSanitizer and UBSan (clang); not part of `make test`.
# A failed test runs once more (preset "asan"): the leak checker's own tracer
# crashes now and then at a process's end (about one process in a thousand);
# leaks and undefined behaviour fail both runs.
test-asan:
	@./scripts/install-deps sanitizers
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target test_platform test_model test_persistence test_import test_submission
	@ctest --preset asan -j $(JOBS) $(CTEST_ARGS)

# Every fuzz target (or those of FUZZ_TARGETS, e.g. "analise envelope") for
# FUZZ_SECONDS each on FUZZ_WORKERS workers.
fuzz:
	@./scripts/install-deps sanitizers
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target zorv_fuzz_alvos
	@./scripts/fuzz $(FUZZ_SECONDS) $(FUZZ_WORKERS) $(FUZZ_TARGETS)

bench:
	@./scripts/install-deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target zorv_bench
	@./build/release/bench/zorv_bench $(BENCH_ARGS)

# Every page of a small declaration damaged in turn and opened through the
# program (tests/shell/VarreduraDanosTest.cpp; the suite runs a sample), the
# pages shared by VARREDURA_FATIAS processes; the counts per kind of page,
# added up, at the end. Fails on any fault.
VARREDURA_FATIAS ?= 4
varredura-danos: deps
	@cmake --preset $(PRESET_TEST) >/dev/null
	@cmake --build --preset $(PRESET_TEST) -j $(JOBS) --target test_shell
	@./scripts/varredura-danos build/$(PRESET_TEST) $(VARREDURA_FATIAS)

# Every command that reaches a declaration file against every damage of it
# (tests/shell/ComandosDanosTest.cpp; the suite runs a sample), each case in
# a process of its own, TABELA_PROCESSOS at a time; one line per case and the
# counts at the end. Fails on any fault.
TABELA_PROCESSOS ?= 4
tabela-danos: deps
	@cmake --preset $(PRESET_TEST) >/dev/null
	@cmake --build --preset $(PRESET_TEST) -j $(JOBS) --target test_shell
	@rm -rf build/$(PRESET_TEST)/tabela-danos && mkdir -p build/$(PRESET_TEST)/tabela-danos
	@cd build/$(PRESET_TEST) && ZORV_TABELA_CASO=lista QT_QPA_PLATFORM=offscreen ./tests/test_shell \
		--gtest_filter='ComandosDanos.*' | sed -n 's/^tabela# //p' | \
		xargs -P $(TABELA_PROCESSOS) -I{} sh -c 'n=$$(echo {} | tr / _); \
			ZORV_TABELA_CASO={} QT_QPA_PLATFORM=offscreen timeout 600 ./tests/test_shell \
				--gtest_filter="ComandosDanos.*" > tabela-danos/$$n.log 2>&1 || \
			grep -q "^tabela|" tabela-danos/$$n.log || \
			echo "tabela| caso {} | o processo terminou sem resultado" >> tabela-danos/$$n.log'
	@cat build/$(PRESET_TEST)/tabela-danos/*.log | grep '^tabela|' | sort; \
		total=$$(cat build/$(PRESET_TEST)/tabela-danos/*.log | grep -c '^tabela|'); \
		falhas=$$(cat build/$(PRESET_TEST)/tabela-danos/*.log | grep '^tabela|' | grep -vc '| ok$$'); \
		echo "$$total casos, $$falhas falhas"; test "$$falhas" -eq 0 && test "$$total" -gt 0


# Random sequences of keys and clicks over every grid of stored rows
# (tests/editor/TeclasDasGradesTest.cpp, suite SequenciasDeTeclas: payments
# abroad, dependants) and over the fields of the declarant's page, a
# beneficiary's identification, a beneficiary's item with its month grids and
# the accumulated income's form with its months
# (tests/editor/SequenciasDosCamposTest.cpp, suite SequenciasNosCampos; each
# suite runs a fixed few in make test): N seeds per grid or page from
# PRIMEIRA, shared by JOBS processes each; SUITES (an extended grep pattern, e.g. Item|Rra) keeps the
# suites it matches; SEGUE=1 goes on past a failing seed to list them all.
# Prints the sequences passed and the time; fails with the seed, the keys and
# the clicks of any failure.
N        ?= 1000
PRIMEIRA ?= 1
SUITES   ?= .
SEGUE    ?=
sequencias-teclas: deps
	@cmake --preset $(PRESET_TEST) >/dev/null
	@cmake --build --preset $(PRESET_TEST) -j $(JOBS) --target test_editor
	@./scripts/sequencias-teclas build/$(PRESET_TEST) $(N) $(JOBS) $(PRIMEIRA) '$(SUITES)' '$(SEGUE)'

clean:
	rm -rf build
