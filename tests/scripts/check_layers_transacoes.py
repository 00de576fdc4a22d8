#!/usr/bin/env python3
"""Planted sources against check-layers' rule "every transaction goes through
the unit of work": each line that reaches the engine's transaction outside the
unit is refused, and what the unit and the engine wrapper do is not.

Usage: check_layers_transacoes.py SCRIPT WORKDIR (WORKDIR is emptied and removed).
"""
import importlib.machinery
import importlib.util
import os
import shutil
import sys

# (file, line of code, refused)
CASOS = [
    ("src/persistence/Alias.cpp", "using Tx = fb::Transaction;", True),
    ("src/persistence/Typedef.cpp", "typedef zorv::fb::Transaction Tx;", True),
    ("src/persistence/Objeto.cpp", "Tx t(c); fb::Transaction t2(c);", True),
    ("src/persistence/Referencia.cpp", "void f(fb::Transaction& t);", True),
    ("src/persistence/Ponteiro.cpp", "fb::Transaction* t = nullptr;", True),
    ("src/persistence/Commit.cpp", "u.Transacao().commit();", True),
    ("src/persistence/Propria.cpp", "auto* t = TransacaoPropria();", True),
    ("src/import/Consulta.cpp", "auto* t = q.transaction();", True),
    ("src/import/Rebind.cpp", "q->setTransaction(nullptr);", True),
    ("src/import/Script.cpp", "fb::runScript(*t, instrucoes);", True),
    ("src/submission/Aberta.cpp", "auto q = unidade.Consulta(sql);", False),
    ("src/submission/Vincula.cpp", "fb::Query q; unidade.Vincula(q); unidade.Confirma();", False),
    ("src/submission/Inicia.cpp", "colecao.IniciaTransacao(); ConfereTransacao(m_unidade);", False),
    ("src/submission/Opcoes.cpp", "fb::TransactionOptions o = TUnidadeTrabalho::SoLeitura();", False),
    ("src/submission/Comentario.cpp", "// fb::Transaction& t = u.Transacao();", False),
    ("src/persistence/TUnidadeTrabalho.cpp", "m_transacao->commit(); q.setTransaction(m_transacao.get());", False),
    ("src/platform/fb/Query.cpp", "Transaction* Query::transaction() const;", False),
]


def main():
    script, work = sys.argv[1], sys.argv[2]
    loader = importlib.machinery.SourceFileLoader("check_layers", script)
    spec = importlib.util.spec_from_loader("check_layers", loader)
    modulo = importlib.util.module_from_spec(spec)
    loader.exec_module(modulo)

    shutil.rmtree(work, ignore_errors=True)
    try:
        for rel, codigo, _ in CASOS:
            caminho = os.path.join(work, rel)
            os.makedirs(os.path.dirname(caminho), exist_ok=True)
            with open(caminho, "w", encoding="utf-8") as fh:
                fh.write("namespace zorv {\n" + codigo + "\n}\n")
        faltas = modulo.transacoes_fora_da_unidade(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    erros = []
    for rel, codigo, recusado in CASOS:
        achadas = [f for f in faltas if f.startswith(rel + ":2:")]
        if recusado and not achadas:
            erros.append(f"not refused: {rel}: {codigo}")
        if not recusado and achadas:
            erros.append(f"refused, but allowed: {rel}: {codigo}: {achadas}")
    outras = [f for f in faltas if not any(f.startswith(rel + ":2:") for rel, _, _ in CASOS)]
    erros += [f"unexpected fault: {f}" for f in outras]
    for e in erros:
        print(e)
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
