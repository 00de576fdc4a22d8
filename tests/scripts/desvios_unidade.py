#!/usr/bin/env python3
"""Planted ways around the unit of work: each is refused by the compiler (a
source of zorv_core's, built with that target's own compile command) or by
check-layers, as the table says; a control that takes the allowed paths
compiles and passes, so a refusal is the guard's and not the harness's.

Usage: desvios_unidade.py BUILD_DIR CHECK_LAYERS WORKDIR
(BUILD_DIR holds compile_commands.json; WORKDIR is emptied and removed).
"""
import importlib.machinery
import importlib.util
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

PRIVADO = r"is private|private within this context"
INTERNO = r"Internal to src/platform/fb"
INCOMPLETO = r"incomplete type"

# (name, file as planted, source, the compiler's refusal (None: it compiles,
# "*": not asked), check-layers refuses)
CASOS = [
    ("controle", "src/persistence/Controle.cpp", """
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"
namespace zorv {
void Controle(TUnidadeTrabalho& unidade, fb::Query& solta) {
    auto q = unidade.Consulta(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    unidade.Vincula(solta);
    unidade.Confirma();
}
}
""", None, False),
    ("controle do editor", "src/editor/Controle.cpp", """
#include "persistence/TwkzDAO.h"
namespace zorv {
void Recebe(fb::Query& consulta);
void Controle(std::unique_ptr<fb::Query>& consulta) { Recebe(*consulta); }
}
""", None, False),
    ("controle da porta", "src/shell/Porta.cpp", """
#include "persistence/TBancoConferido.h"
#include "persistence/TPortaArquivos.h"
namespace zorv {
void Controle(const QString& caminho) {
    TPortaArquivos::Recusa recusa;
    const TVereditoArquivo v = TPortaArquivos::ConfereDeclaracao(caminho, recusa);
    if (v.arquivo) {
        TBancoConferido banco(*v.arquivo);
        banco.Unidade()->Confirma();
    }
}
}
""", None, False),
    ("cabeçalho interno", "src/import/stores/Interno.cpp", """
#include "platform/fb/QueryImpl.h"
namespace zorv {
void Desvio(fb::Query* q) { q->impl()->transaction->commit(); }
}
""", INTERNO, False),
    ("cabeçalho interno na persistência", "src/persistence/Interno.cpp", """
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/TransactionImpl.h"
""", INTERNO, False),
    ("chave do cabeçalho interno", "src/persistence/Chave.cpp", """
#define ZORV_FB_INTERNO
#include "platform/fb/QueryImpl.h"
""", "*", True),
    ("ponteiro para membro", "src/persistence/Membro.cpp", """
#include "platform/fb/Query.h"
namespace zorv {
void Desvio(fb::Query& q) {
    auto membro = &fb::Query::transaction;
    (void)(q.*membro)();
}
}
""", PRIVADO, False),
    ("consulta no editor", "src/editor/Consulta.cpp", """
#include "persistence/TwkzDAO.h"
namespace zorv {
void Desvio() {
    fb::Query q;
    (void)q;
}
}
""", INCOMPLETO, False),
    ("apelido da transação", "src/persistence/Apelido.cpp", """
#include "persistence/TUnidadeTrabalho.h"
namespace zorv {
using T = fb::Transaction;
}
""", None, True),
    ("apelido da consulta", "src/import/stores/Apelido.cpp", """
#include "platform/fb/Query.h"
namespace zorv {
using Q = fb::Query;
void Desvio(Q& q) { (void)q.transaction(); }
}
""", PRIVADO, True),
    ("macro", "src/import/stores/Macro.cpp", """
#include "platform/fb/Query.h"
#define TX(q) (q).transaction()
namespace zorv {
void Desvio(fb::Query& q) { (void)TX(q); }
}
""", PRIVADO, True),
    ("procedimento religado", "src/persistence/Religa.cpp", """
#include "platform/fb/Query.h"
namespace zorv {
void Desvio(fb::StoredProc& p, fb::StoredProc& outro) { p.setTransaction(nullptr); (void)outro; }
}
""", PRIVADO, True),
    ("conexão própria", "src/submission/Conexao.cpp", """
#include "platform/fb/Connection.h"
namespace zorv {
void Desvio() { fb::Connection c{fb::Connection::Chave{}}; }
}
""", PRIVADO, False),
    ("conexão pedida ao fabricante", "src/shell/Fabricante.cpp", """
#include "persistence/TConexoesBanco.h"
namespace zorv {
void Desvio() { auto c = TConexoesBanco::Nova(); (void)c; }
}
""", PRIVADO, False),
    ("arquivo anexado sem a conferência", "src/shell/SemPorta.cpp", """
#include "persistence/TBancoConferido.h"
#include "persistence/TPortaArquivos.h"
#include <QString>
namespace zorv {
void Desvio(const QString& caminho) {
    TBancoConferido banco(TArquivoConferido(caminho, TIdentidadeBanco{}));
    banco.Unidade()->Confirma();
}
}
""", PRIVADO, False),
    ("caminho no lugar do arquivo conferido", "src/reports/Caminho.cpp", """
#include "persistence/TBancoConferido.h"
#include <QString>
namespace zorv {
void Desvio(const QString& caminho) { TBancoConferido banco(caminho); }
}
""", r"no matching function|cannot convert|could not convert|invalid initialization", False),
    ("conexão do serviço ligada à mão", "src/shell/Servico.cpp", """
#include "persistence/TServicoBancos.h"
namespace zorv {
void Desvio(const QString& caminho) {
    TServicoBancos::Conecta(*TServicoBancos::EmUso().BancoDeclaracao(), caminho);
}
}
""", PRIVADO, False),
    ("conexão entregue pela unidade", "src/import/Unidade.cpp", """
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"
namespace zorv {
fb::Connection* Desvio(TUnidadeTrabalho& unidade, fb::Query& q) {
    (void)TUnidadeTrabalho::BancoDe(q);
    return unidade.Banco();
}
}
""", PRIVADO, False),
    ("acesso de teste imitado", "src/shell/AcessoTeste.cpp", """
#include "persistence/TConexoesBanco.h"
namespace zorv::test {
struct ConexoesDeTeste {
    static auto Nova() { return TConexoesBanco::Nova(); }
};
}
""", None, True),
    ("palavra de acesso redefinida", "src/persistence/Acesso.cpp", """
#define private public
#include "platform/fb/Query.h"
""", "*", True),
    ("amigo imitado", "src/persistence/Amigo.cpp", """
#include "platform/fb/Query.h"
namespace zorv {
class TUnidadeTrabalho {
public:
    static void Desvio(fb::Query& q) { (void)(q.*(&fb::Query::transaction))(); }
};
}
""", None, True),
]


def comando_do_nucleo(construcao):
    """zorv_core's compile command, to read a planted source with."""
    with open(os.path.join(construcao, "compile_commands.json"), encoding="utf-8") as fh:
        entradas = json.load(fh)
    for e in entradas:
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        if any("/zorv_core.dir/" in a for a in args):
            # The compiler itself, past a launcher such as ccache.
            i = 1 if os.path.basename(args[0]) == "ccache" else 0
            saida = [args[i], "-fsyntax-only"]
            i += 1
            while i < len(args):
                a = args[i]
                if a in ("-o", "-MT", "-MF", "-MQ") or (a == "-include" and args[i + 1].endswith("cmake_pch.hxx")):
                    i += 2
                    continue
                if a in ("-c", "-MD", "-MMD", "-Winvalid-pch") or a == e["file"]:
                    i += 1
                    continue
                saida.append(a)
                i += 1
            return saida, e["directory"]
    raise SystemExit("desvios_unidade: no zorv_core source in compile_commands.json")


def main():
    construcao, script, work = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    loader = importlib.machinery.SourceFileLoader("check_layers", script)
    spec = importlib.util.spec_from_loader("check_layers", loader)
    camadas = importlib.util.module_from_spec(spec)
    loader.exec_module(camadas)
    base, pasta = comando_do_nucleo(construcao)

    shutil.rmtree(work, ignore_errors=True)
    compilados = {}
    try:
        for nome, rel, fonte, _, _ in CASOS:
            caminho = os.path.join(work, rel)
            os.makedirs(os.path.dirname(caminho), exist_ok=True)
            with open(caminho, "w", encoding="utf-8") as fh:
                fh.write(fonte.lstrip())
        # Read side by side: each source alone takes the compiler seconds.
        processos = {nome: subprocess.Popen(base + [os.path.join(work, rel)], cwd=pasta, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.PIPE, text=True)
                     for nome, rel, _, compilador, _ in CASOS if compilador != "*"}
        for nome, p in processos.items():
            _, saida = p.communicate()
            compilados[nome] = (p.returncode, saida)
        faltas = camadas.transacoes_fora_da_unidade(work) + camadas.chaves_do_compilador(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    erros = []
    for nome, rel, _, compilador, script_recusa in CASOS:
        recusada = any(f.startswith(rel + ":") for f in faltas)
        linha = f"{nome:36} script: {'recusa' if recusada else 'aceita'}"
        if compilador != "*":
            status, saida = compilados[nome]
            linha += f"  compilador: {'recusa' if status else 'aceita'}"
            if compilador is None and status:
                erros.append(f"{nome}: expected to compile:\n{saida}")
            if compilador is not None and (not status or not re.search(compilador, saida)):
                erros.append(f"{nome}: expected the compiler's refusal /{compilador}/:\n{saida}")
        print(linha)
        if recusada != script_recusa:
            erros.append(f"{nome}: check-layers {'refused' if recusada else 'let it pass'}, expected otherwise")
        if nome.startswith("controle"):
            continue
        if not recusada and not (compilador not in (None, "*") and compilados[nome][0]):
            erros.append(f"{nome}: reaches the transaction past both guards")
    for e in erros:
        print(e)
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
