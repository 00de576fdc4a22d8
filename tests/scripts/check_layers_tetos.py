#!/usr/bin/env python3
"""check-layers' rule "each exception list can only shrink": the lists as they
stand meet their ceilings; one entry more in any list is refused, one fewer
asks for the ceiling to come down, and a list without a ceiling is refused.

Usage: check_layers_tetos.py SCRIPT
"""
import importlib.machinery
import importlib.util
import sys


def carrega(script):
    loader = importlib.machinery.SourceFileLoader("check_layers", script)
    spec = importlib.util.spec_from_loader("check_layers", loader)
    modulo = importlib.util.module_from_spec(spec)
    loader.exec_module(modulo)
    return modulo


def com_mais_um(lista):
    if isinstance(lista, dict):
        return {**lista, "plantado": None}
    if isinstance(lista, set):
        return lista | {("src/plantado.cpp", "plantado")}
    return type(lista)(list(lista) + ["src/plantado.cpp"])


def com_menos_um(lista):
    itens = sorted(lista, key=repr) if isinstance(lista, set) else list(lista)
    return itens[1:]


def main():
    modulo = carrega(sys.argv[1])
    listas = modulo.listas_de_excecoes()
    tetos = modulo.TETOS
    erros = []

    def espera(caso, faltas, trecho):
        if not any(trecho in f for f in faltas):
            erros.append(f"{caso}: no fault saying {trecho!r}: {faltas}")

    hoje = modulo.tetos_das_excecoes(listas, tetos)
    if hoje:
        erros.append(f"the lists as they stand: {hoje}")

    # (case, lists, ceilings, what the fault says)
    casos = []
    for nome in listas:
        casos.append((f"{nome} grown", {**listas, nome: com_mais_um(listas[nome])}, tetos,
                      f"{nome} holds {len(listas[nome]) + 1} entries, more than its ceiling"))
        if len(listas[nome]) > 0:
            casos.append((f"{nome} shrunk", {**listas, nome: com_menos_um(listas[nome])}, tetos,
                          f"lower its ceiling in TETOS from {tetos[nome]} to {len(listas[nome]) - 1}"))
    casos.append(("a list with no ceiling", {**listas, "NOVOS_PERMITIDOS": ()}, tetos,
                  "NOVOS_PERMITIDOS has no ceiling"))
    casos.append(("a ceiling with no list", listas, {**tetos, "VELHOS_PERMITIDOS": 0},
                  "TETOS names VELHOS_PERMITIDOS"))
    for caso, l, t, trecho in casos:
        espera(caso, modulo.tetos_das_excecoes(l, t), trecho)

    for e in erros:
        print(e)
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
