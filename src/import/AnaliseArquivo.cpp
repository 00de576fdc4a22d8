/*
 * Reads a declaration file line by line in two passes that share the run state held by the facade.
 * The first checks the header and takes the declarant, the year and the bank key from it; the
 * second goes on from where the first stopped, so the order of the calls matters. In the second, a
 * line is checked against the layout, may start a phase and then meets its record's rules: an
 * accepted line can move the nesting levels and is marked true, a refused one is marked false.
 * Parado or Cancelado ends the loop early.
 */
#include "import/AnaliseArquivo.h"

#include <array>

#include <QDate>

#include "import/TArquivoA.h"
#include "import/TArquivoDados.h"
#include "import/TDeclaracao.h"
#include "import/TFachadaAnalise.h"
#include "import/TRegistro.h"
#include "leiaute/TRegrasAnalisador.h"
#include "import/TTratadorRegistro.h"
#include "leiaute/TextoAscii.h"
#include "import/validador/IConsultasAnalise.h"
#include "model/CodecNi.h"
#include "model/TZorv.h"
#include "persistence/TServicoBancos.h"
#include "platform/hooks/TRitmoProgresso.h"

namespace zorv {

using T = TTipoRegistro;

namespace {

// Marks a nesting level as empty; being negative, it cannot equal a type's number, as those index
// arrays from 0.
constexpr int kNenhum = -1;

bool em(T tipo, std::initializer_list<T> tipos) {
    for (const T t : tipos) {
        if (tipo == t)
            return true;
    }
    return false;
}

// A valid line's tag upper-cased is its type's name: kept made, one per type.
const QString& nomeDoTipo(T tipo) {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays good.
    static const std::array<QString, kQtdTiposRegistro> nomes = [] {
        std::array<QString, kQtdTiposRegistro> n;
        for (int i = 0; i < kQtdTiposRegistro; ++i)
            n[std::size_t(i)] = TRegrasAnalisador::NomeDoTipo(T(i));
        return n;
    }();
    return nomes[std::size_t(indice(tipo))];
}

// The number counts the tag as field 1, so sim(l, 4) reads Campo(3). Only "S" or "s" is a yes; an
// empty field or other text is a no.
bool sim(const TLinha& l, int numero) {
    return ascii::maiusculas(l.Campo(numero - 1)) == u"S";
}

QDate dataAAAAMMDD(const QString& texto) {
    // The length is tested first, so the fixed cuts below have all eight digits: "20240315" gives
    // 2024, 3 and 15. Text that fails either test gives a null date.
    if (texto.size() != 8 || !TRegras::DataAAAAMMDD(texto))
        return {};
    return QDate(texto.left(4).toInt(), texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt());
}

// The declarant fields of the header (field numbers count the tag as 1).
void leDeclarante(TArquivoDados& e, const TLinha& l, T tipo) {
    const auto campo = [&l](int n) { return l.Campo(n - 1); };
    const QString ni = campo(2);
    // ChaveBanco must already hold the calendar year, set by PreAnalisaCabecalho; the declarant's
    // number goes in front of it. With year "2024" and number "123" the key is "1232024". A second
    // call would put the number in front twice.
    e.ChaveBanco = ni + e.ChaveBanco;
    e.NomeBanco = TServicoBancos::NomeArquivoChave(e.ChaveBanco);
    e.NomeDeclarante = campo(3);
    e.NiDeclarante = ni;
    e.NiDeclaranteGlobal = ni;
    QString data;
    if (tipo == T::DECPF) {
        e.TipoDeclarante = 1;
        e.NaturezaDeclarante = 9;
        e.IndicadorExterior = sim(l, 4);
        e.IndicadorNotarial = sim(l, 5);
        e.IndicadorPlanoSaude = sim(l, 6);
        e.SituacaoEspecial = sim(l, 7);
        data = campo(8);
        e.TipoEvento = campo(9).toInt();
        // A DECPF line has no such fields; they are cleared so that the state does not keep values
        // from an earlier read.
        e.IndicadorProcesso = e.IndicadorFundo = e.IndicadorSocioOstensivo = e.IndicadorCopa = false;
    } else {
        // Version 3 has one more field, number 11, which moves the later ones up by one: the
        // special situation goes from 11 to 12 and the event date from 12 to 13. In other versions
        // IndicadorCopa stays false.
        const bool v3 = e.Versao == 3;
        e.TipoDeclarante = 2;
        e.NaturezaDeclarante = campo(4).toInt();
        e.IndicadorSocioOstensivo = sim(l, 6);
        e.IndicadorProcesso = sim(l, 7);
        e.IndicadorFundo = sim(l, 8);
        e.IndicadorExterior = sim(l, 9);
        e.IndicadorPlanoSaude = sim(l, 10);
        e.IndicadorCopa = v3 && sim(l, 11);
        e.SituacaoEspecial = sim(l, v3 ? 12 : 11);
        data = campo(v3 ? 13 : 12);
        e.IndicadorNotarial = false;
        e.TipoEvento = 0;
    }
    // A blank or malformed date reaches the state as a null QDate.
    e.DefineDataEvento(dataAAAAMMDD(data.trimmed()));
}

// The file's check on its first line, logged under the line's tag.
bool arquivoValido(TArquivoA& arquivo, const TLinha& linha) {
    arquivo.SetTextoRegistro(QStringLiteral(" Registro: ") + linha.Campo(0));
    arquivo.SetTextoCampo(QStringLiteral(" Campo: XXXXX"));
    return arquivo.ExecutaTodos();
}

// The run's state made anew; whether the declaration already holds RRA items.
void preparaAnalise(TArquivoDados& e, TRegrasAnalisador& regras) {
    regras.Reinicia();
    e.FechaBancoImportacao();
    e.AbreBancoImportacao();
    e.Remessa = {};
    e.ValorRemessa = {};
    e.Rra = {};
    // Stays false when there is nothing to query or the query throws; the failure is only logged
    // and the analysis goes on.
    e.RraNaBase = false;
    if (IConsultasAnalise* c = e.Consultas()) {
        try {
            e.RraNaBase = c->ExistemItensRra();
        } catch (const std::exception& erro) {
            qWarning("Consulta de RRA falhou: %s", erro.what());
        }
    }
}

// A line the layout does not read: a new block starts at it.
void linhaIlegivel(TArquivoDados& e, TRegrasAnalisador& regras, qint64 n) {
    regras.IniciaBloco();
    e.LinhaBloco = n;
    e.MarcaLinha(n, false);
    ++e.RegistrosRejeitados;
    // The level above the lost line is kept by phase, so the lines that follow still have their
    // parent: RPDE in the payments abroad, PSE in the health plans. Otherwise level 2 is emptied
    // too.
    if (e.Fase == TFaseAnalise::RemessasExterior) {
        e.Nivel2 = int(T::RPDE);
    } else {
        e.Nivel2 = kNenhum;
        if (e.Fase == TFaseAnalise::PlanosSaude)
            e.Nivel1 = int(T::PSE);
    }
    e.Nivel3 = kNenhum;
}

// The first head line of a group starts its phase.
void entraNaFase(TArquivoDados& e, T tipo) {
    // Runs before the line's rules, so a refused head still starts its phase. The flag lets only
    // the first head of a type through: a second PROC leaves Fase and CodigoReceita as they are.
    // Clearing the code keeps the previous group's from carrying over.
    switch (tipo) {
    case T::FCI:
        if (!e.FaseIniciada[TArquivoDados::FaseFci]) {
            e.FaseIniciada[TArquivoDados::FaseFci] = true;
            e.Fase = TFaseAnalise::FundosClubes;
            e.CodigoReceita.clear();
        }
        break;
    case T::PROC:
        if (!e.FaseIniciada[TArquivoDados::FaseProc]) {
            e.FaseIniciada[TArquivoDados::FaseProc] = true;
            e.Fase = TFaseAnalise::Processos;
            e.CodigoReceita.clear();
        }
        break;
    case T::RRA:
        if (!e.FaseIniciada[TArquivoDados::FaseRra]) {
            e.FaseIniciada[TArquivoDados::FaseRra] = true;
            e.Fase = TFaseAnalise::Rra;
            e.TipoAdvogado = 0;
            e.CodigoReceita.clear();
        }
        break;
    case T::PSE:
        if (!e.FaseIniciada[TArquivoDados::FasePse]) {
            e.FaseIniciada[TArquivoDados::FasePse] = true;
            e.Fase = TFaseAnalise::PlanosSaude;
            e.CodigoReceita.clear();
            e.CnpjOperadora.clear();
            e.CpfTitular.clear();
            e.ChaveDependente.clear();
        }
        break;
    case T::RPDE:
        if (!e.FaseIniciada[TArquivoDados::FaseRpde]) {
            e.FaseIniciada[TArquivoDados::FaseRpde] = true;
            e.Fase = TFaseAnalise::RemessasExterior;
            e.CodigoReceita.clear();
        }
        break;
    default:
        break;
    }
}

// The line's rules, then those that ask the declaration (a holder or a payment
// abroad already there); a valid line is handed to its handler.
bool validaRegistro(TArquivoDados& e, TRegistro& registro, const TLinha& linha, T tipo) {
    bool valido = registro.Valida();
    if (valido) {
        IConsultasAnalise* consultas = e.Consultas();
        // The holder is looked up only when the operator has an id; without one, or without
        // queries, the line stays valid on its own rules. TitularExiste is set before the named
        // rule runs.
        if (tipo == T::TPSE) {
            e.TitularExiste = false;
            if (e.IdOperadora != 0 && consultas) {
                e.IdTitular = consultas->IdTitular(e.IdOperadora, codecni::BaseCpf(linha.Campo(1)));
                e.TitularExiste = e.IdTitular != 0;
                valido = registro.ExecutaPorNome(QStringLiteral("ER_JaExisteTitular"));
            }
        } else if (tipo == T::BRPDE && e.DeclaracaoExistente) {
            e.RemessaExiste = false;
            const QString nif = linha.Campo(3);
            // Without a NIF or without queries the id is 0, which counts as no existing payment;
            // the rule below still runs.
            e.IdRemessa = nif.isEmpty() || !consultas
                              ? 0
                              : consultas->IdRemessa(linha.Campo(1), nif, linha.Campo(2).toInt());
            e.RemessaExiste = e.IdRemessa != 0;
            registro.SetValorLog(nif);
            // The log numbers fields with the tag as 1, so the NIF read by Campo(3) is field 4.
            registro.SetTextoCampo(QStringLiteral(" Campo: 4"));
            valido = registro.ExecutaPorNome(QStringLiteral("ER_ExisteRemessa"));
        }
        // Tested again because the queries above can refuse a line that passed its own rules; such
        // a line never reaches its handler.
        if (valido) {
            TTratadorRegistro::Trata(registro, e);
            // Looked up after the operator's line is handled, ready for the TPSE lines below it,
            // which search for their holder under this id.
            if (tipo == T::OPSE && e.DeclaracaoExistente && consultas)
                e.IdOperadora = consultas->IdOperadora(codecni::BaseCnpj(linha.Campo(1)));
        }
    }
    return valido;
}

// A valid line: its place in the nesting and its mark.
void aceitaLinha(TArquivoDados& e, TRegrasAnalisador& regras, TDeclaracao& declaracao, const TLinha& linha,
                 T tipo, qint64 n) {
    // The block is set before MarcaTipoNoBloco below, so a head line's type is marked after its
    // own block has begun.
    if (TRegrasAnalisador::EhCabecaDeBloco(tipo))
        regras.SetBloco(tipo);
    switch (tipo) {
    case T::IDREC:
        e.CodigoReceita = linha.Campo(1);
        e.Nivel2 = int(tipo);
        break;
    case T::FIMZORV:
        // Ends the loop in AnalisaArquivo and makes its final end-of-declaration rule unnecessary.
        declaracao.FimEncontrado = true;
        break;
    case T::DECPF:
    case T::DECPJ:
        e.Nivel1 = int(tipo);
        break;
    case T::OPSE:
        e.Nivel2 = int(tipo);
        break;
    case T::FCI:
        e.Nivel1 = int(tipo);
        e.BlocoFci = true;
        e.CnpjFundo = linha.Campo(1);
        break;
    case T::PROC:
        e.Nivel1 = int(tipo);
        e.BlocoProc = true;
        break;
    case T::RRA:
        e.Nivel1 = int(tipo);
        e.BlocoRra = true;
        regras.LimpaUnicosPorPai();
        break;
    case T::PSE:
        e.BlocoPse = true;
        e.Nivel1 = int(tipo);
        break;
    case T::TPSE:
        e.Nivel3 = int(tipo);
        break;
    case T::RPDE:
        e.Nivel2 = int(tipo);
        e.BlocoRpde = true;
        break;
    default:
        // A new beneficiary is a new parent, so the records allowed once per parent start afresh.
        if (TRegrasAnalisador::EhBeneficiario(tipo) || tipo == T::BRPDE) {
            e.Nivel3 = int(tipo);
            regras.LimpaUnicosPorPai();
        }
        break;
    }
    e.UltimoRegistro = nomeDoTipo(tipo);
    regras.MarcaTipoNoBloco(tipo);
    e.MarcaLinha(n, true);
}

// A refused line: the block, holder or beneficiary it heads is dropped with it.
void rejeitaLinha(TArquivoDados& e, TRegrasAnalisador& regras, T tipo, qint64 n) {
    // These ranges rest on the order of the enumerators: a type added between IDREC and BPFRRA, or
    // between PSE and BRPDE, is taken as nesting. A type outside them is only marked and counted.
    const bool aninha =
        tipo == T::RZORV || (tipo >= T::IDREC && tipo <= T::BPFRRA) || (tipo >= T::PSE && tipo <= T::BRPDE);
    if (aninha) {
        if (TRegrasAnalisador::EhCabecaDeBloco(tipo)) {
            regras.LimpaCabecas();
            regras.LimpaBeneficiarios();
            regras.SetBloco(tipo);
            e.LinhaBloco = n;
        } else if (tipo == T::TPSE) {
            regras.LimpaTitular();
            e.LinhaBloco = n;
        } else if (TRegrasAnalisador::EhBeneficiario(tipo) || tipo == T::DTPSE) {
            regras.LimpaBeneficiarios();
            e.LinhaBloco = n;
        }
        // The first step clears by role, this one by exact type, and it also keeps the counters. A
        // refused TPSE adds one to TitularesRejeitados and one to RegistrosRejeitados; a DTPSE has
        // its own case and so is not counted as a beneficiary.
        switch (tipo) {
        case T::FCI:
        case T::PROC:
        case T::RRA:
        case T::OPSE:
            regras.IniciaBloco();
            e.LinhaBloco = n;
            break;
        case T::IDREC:
        case T::PSE:
        case T::RPDE:
            regras.LimpaCodigo();
            e.LinhaBloco = n;
            break;
        case T::TPSE:
            regras.LimpaTitular();
            ++e.TitularesRejeitados;
            e.LinhaBloco = n;
            break;
        case T::DTPSE:
            ++e.DependentesRejeitados;
            break;
        default:
            if (TRegrasAnalisador::EhBeneficiario(tipo) || tipo == T::BRPDE) {
                regras.LimpaBeneficiarios();
                ++e.BeneficiariosRejeitados;
                e.LinhaBloco = n;
            }
            break;
        }
    }
    e.MarcaLinha(n, false);
    ++e.RegistrosRejeitados;
}

} // namespace

void PreAnalisaCabecalho(TFachadaAnalise& fachada) {
    TArquivoDados& e = fachada.Estado();
    TArquivoA& arquivo = fachada.Arquivo();
    TLinha& linha = arquivo.GetLinha();
    TDeclaracao& declaracao = fachada.Declaracao();

    e.BancoImportacaoAberto = false;
    e.LimpaSituacao();
    e.PreparaAnalise(fachada.TamanhoArquivo());
    e.AbreBancoModelo();

    bool cabecalhoAceito = false;
    bool registroValido = false;
    // The tests run in order: the file's rules see the first line only when one was read and the
    // layout accepts it.
    if (arquivo.ProximaLinha() && linha.Valida() && arquivoValido(arquivo, linha)) {
        TRegistro& registro = declaracao.TomaPrototipo(linha);
        registroValido = registro.Valida();
        if (registroValido) {
            TTratadorRegistro::Trata(registro, e);
            e.CabecalhoValido = true;
            const QString ano = linha.Campo(2);
            const QString padrao = TZorv::AnoCalendarioPrograma();
            // The later of the two years wins, compared as text, which works for four-digit years:
            // "2023" in the file against "2024" in the program gives "2024". An empty field gives
            // the program's year. The key is completed in leDeclarante.
            e.AnoCalendario = e.ChaveBanco = ano > padrao ? ano : padrao;
            e.Retificadora = sim(linha, 4);
            cabecalhoAceito = true;
        }
    }
    if (!cabecalhoAceito) {
        ++e.RegistrosRejeitados;
        e.Para();
        e.FechaBancoImportacao();
        return;
    }

    e.MarcaLinha(1, true);
    bool declaranteLido = false;
    T ultimoTipo = T::RZORV;
    // The type is tested before ProximaLinha, so no further line is consumed once the declarant is
    // read or a type outside the header has appeared.
    while (!declaranteLido && em(ultimoTipo, {T::RZORV, T::RESPO, T::DECPF, T::DECPJ}) &&
           arquivo.ProximaLinha()) {
        const bool linhaValida = linha.Valida();
        // Taken even from a line the layout refuses, so a known tag outside the header still ends
        // the loop; with no known tag the previous type stands.
        if (linha.Tipo() >= 0)
            ultimoTipo = static_cast<T>(linha.Tipo());
        if (!linhaValida) {
            ++e.RegistrosRejeitados;
            continue;
        }
        TRegistro& registro = declaracao.TomaPrototipo(linha);
        const T tipo = registro.GetTipo();
        registroValido = registro.Valida();
        // Leaves registroValido false, which makes the final test stop the run.
        if (!registroValido)
            break;
        if (em(tipo, {T::DECPF, T::DECPJ, T::FCI, T::PROC, T::RRA, T::PSE}))
            e.Nivel1 = int(tipo);
        else if (tipo == T::IDREC || tipo == T::RPDE)
            e.Nivel2 = int(tipo);
        declaracao.NotaCabecalho(tipo);
        if (tipo == T::DECPF || tipo == T::DECPJ) {
            // Done before the handler is called below, so it finds the declarant's data already in
            // the state.
            leDeclarante(e, linha, tipo);
            declaranteLido = true;
        }
        e.MarcaLinha(e.LinhaAtual(), true);
        e.CodigoReceita.clear();
        TTratadorRegistro::Trata(registro, e);
    }
    declaracao.ExecutaTodos();
    // registroValido is the verdict on the last record checked; a line skipped for its layout does
    // not change it.
    if (!(registroValido && arquivo.Valido() && declaracao.Valido())) {
        e.Para();
        e.Interrompe();
        e.FechaBancoImportacao();
    }
}

void AnalisaArquivo(TFachadaAnalise& fachada) {
    TArquivoDados& e = fachada.Estado();
    TArquivoA& arquivo = fachada.Arquivo();
    TLinha& linha = arquivo.GetLinha();
    TDeclaracao& declaracao = fachada.Declaracao();
    TRegrasAnalisador& regras = e.Regras();
    TRitmoProgresso ritmo(e.Progresso(), true);

    preparaAnalise(e, regras);
    while (!e.Parado && !e.Cancelado && !declaracao.FimEncontrado && arquivo.ProximaLinha()) {
        const qint64 n = e.LinhaAtual();
        // The verdict is renewed for each line, so the limit rule below and the test at the end of
        // the turn speak of this line only.
        declaracao.MarcaValido();
        declaracao.ExecutaPorNome(QStringLiteral("Max_Erros_Avisos"));
        if (!declaracao.Valido())
            e.Interrompe();
        // Leaves before the current line is validated, so it is neither marked nor counted.
        if (e.Cancelado)
            break;

        if (!linha.Valida()) {
            linhaIlegivel(e, regras, n);
        } else {
            TRegistro& registro = declaracao.TomaPrototipo(linha);
            const T tipo = registro.GetTipo();
            entraNaFase(e, tipo);
            if (validaRegistro(e, registro, linha, tipo))
                aceitaLinha(e, regras, declaracao, linha, tipo, n);
            else
                rejeitaLinha(e, regras, tipo, n);
        }

        // A refused record does not stop the run by itself; only an invalid declaration or file
        // does. Passo returning true turns into an interruption that the loop condition sees
        // before reading again.
        if (declaracao.Valido() && arquivo.Valido()) {
            if (ritmo.Passo(n))
                e.Interrompe();
        } else
            e.Para();
    }

    if (!e.Cancelado && !e.Parado) {
        // The rule is asked only when the file ended without FIMZORV; if it refuses, the run is
        // stopped and Conclui is not called.
        if (!declaracao.FimEncontrado && !declaracao.ExecutaPorNome(QStringLiteral("ER_FimDeclaracaoValido")))
            e.Para();
        if (!e.Parado)
            e.Conclui();
    }
    // Applies to every outcome, including a stopped or cancelled run; with no existing declaration
    // the bank is left as it is.
    if (e.DeclaracaoExistente)
        e.FechaBancoImportacao();
}

} // namespace zorv
