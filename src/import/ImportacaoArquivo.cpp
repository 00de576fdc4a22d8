#include "import/ImportacaoArquivo.h"

#include <memory>

#include <QDir>
#include <QFileInfo>

#include "import/TArquivoDados.h"
#include "import/TArquivoI.h"
#include "import/TFachadaImportacao.h"
#include "leiaute/TRegrasAnalisador.h"
#include "import/stores/TCopiaTrabalho.h"
#include "import/stores/TDataAccess.h"
#include "import/stores/TobjectPersistencia.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "platform/hooks/TRitmoProgresso.h"
#include "persistence/FalhaBanco.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TLotesTrabalho.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "persistence/TServicoBancos.h"

namespace zorv {

namespace {

// Recomputes every annex's totals from its items.
const QString kProcResumo = QStringLiteral("ATUALIZAR_RESUMO");

// The INF beneficiary must be stored: a person beneficiary, else an RRA item.
bool verificaInf(TArquivoDados& e, TArquivoI& arquivo, TDataAccess& dados, const TLinhaI& linha) {
    const QString cpf = linha.Campo(1);
    e.BeneficiarioInfExiste = dados.BeneficiarioExiste(QStringLiteral("1"), cpf) || dados.ExisteItemRra(cpf);
    if (!e.BeneficiarioInfExiste) {
        arquivo.SetValorLog(cpf);
        arquivo.SetTextoRegistro(QStringLiteral(" Registro: INF"));
        arquivo.SetTextoCampo(QStringLiteral(" Campo: 2    "));
    }
    arquivo.MarcaValido();
    arquivo.ExecutaPorNome(QStringLiteral("ER_ExisteBeneficiarioInf"));
    return arquivo.Valido();
}

// The totals of every annex from the items now stored, in the working copy
// (so that the file that replaces the declaration is complete); only for a
// declaration the catalogue holds.
void recalculaResumos(const TArquivoDados& e, TDataAccess& dados) {
    TErros erros(false);
    TZorv zorv;
    zorv.SetErros(&erros);
    zorv.GetContribuinte().AtribuiNi(e.NiDeclaranteGlobal);
    zorv.SetAnoCalendario(e.AnoCalendario);
    // The catalogue row is written after the replacement: a pending one
    // stands for it.
    if (e.CatalogoPendente.isEmpty()) {
        TColecaoZorv catalogo;
        if (!catalogo.Existe(zorv))
            return;
    }
    dados.IniciaTransacao();
    // The totals summed while storing, when they are the procedure's.
    bool gravados = false;
    TServicoBancos::EmUso().ExecutaComo(kProcResumo,
                                        [&] { gravados = dados.Resumos.Grava(dados.Unidade()); });
    if (!gravados) {
        const auto proc = dados.Unidade().Procedimento(kProcResumo);
        proc->prepare();
        TServicoBancos::EmUso().ExecutaProcedure(*proc);
    }
    dados.Salva();
}

void mostraFalha(const QString& texto) {
    TErro::ExibeMensagem(texto, TErro::Erro, TErro::BotaoOk, 0);
}

QString megabytes(qint64 bytes) {
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

// Stores the importable lines and commits them; true when the loop ran to
// the end of the file.
bool armazenaLinhas(TArquivoDados& e, TArquivoI& arquivo, TDataAccess& dados,
                    const TAoSalvarImportacao& aoSalvar) {
    TobjectPersistencia roteador(dados);
    TLinhaI& linha = arquivo.GetLinha();
    // The reader lets events through itself.
    TRitmoProgresso ritmo(e.Progresso(), false);
    if (!arquivo.ProximaLinha())
        return true;
    roteador.SetGrupo(TRegrasAnalisador::GrupoDoTipo(linha.Tipo()));

    TLotesTrabalho lotes(dados, kUnidadesPorSalvamento);
    bool ultimoInfAceito = true;
    bool linhaProcessada = false;
    bool gaugeCheio = false;
    do {
        arquivo.MarcaValido();
        arquivo.ExecutaPorNome(QStringLiteral("Max_Erros_Avisos"));
        if (!arquivo.Valido())
            e.Interrompe();
        if (e.Cancelado)
            break;
        const qint64 n = e.LinhaAtual();
        if (ritmo.Passo(n))
            e.Interrompe();
        if (!e.LinhaImportavel(n))
            continue;
        if (roteador.PrecisaGravar(linha)) {
            if (ultimoInfAceito)
                roteador.GravaGrupo();
            if (lotes.Conta() && aoSalvar)
                aoSalvar(lotes.Lotes());
            roteador.SetGrupo(TRegrasAnalisador::GrupoDoTipo(linha.Tipo()));
            roteador.PrecisaGravar(linha);
        }
        if (linha.Tipo() == TTipoRegistro::INF) {
            // The gauge jumps to full at the first INF line, once.
            if (!gaugeCheio) {
                e.Conclui();
                gaugeCheio = true;
            }
            ultimoInfAceito = verificaInf(e, arquivo, dados, linha);
        }
        roteador.ArmazenaLinha(linha);
        linhaProcessada = true;
    } while (!e.Cancelado && arquivo.ProximaLinha());

    // A stop keeps what was read up to its line, as the end of the file does.
    lotes.Confirma();
    if (linhaProcessada && ultimoInfAceito) {
        roteador.GravaGrupo();
        lotes.Confirma();
    }
    return !e.Cancelado;
}

} // namespace

ProcedimentosSql ProcedimentosImportacao() {
    return {{QStringLiteral("ImportaArquivo.recalculaResumos"),
             InstrucaoSql::Banco::Declaracao,
             kProcResumo,
             {},
             {}}};
}

void ImportaArquivo(TFachadaImportacao& fachada, const TAoSalvarImportacao& aoSalvar) {
    TArquivoDados& e = fachada.Estado();
    // The lookups of the analysis are done with.
    e.FechaBancoImportacao();
    e.BancoImportacaoAberto = true;
    e.NomeBanco = TServicoBancos::NomeArquivoChave(e.ChaveBanco);
    e.IdOperadora = e.IdTitular = 0;
    e.CatalogoPendente.clear();

    if (TServicoBancos::EmUso().FalhaDeclaracao())
        return;
    // The declaration is copied while nothing holds it open.
    TCopiaTrabalho copia(e.NomeBanco);
    TServicoBancos::EmUso().FechaBancoDeclaracao();
    TServicoBancos::EmUso().FechaBancosDoArquivo(copia.CaminhoDeclaracao());
    const auto reabre = [&] {
        if (QFileInfo::exists(copia.CaminhoDeclaracao())) {
            TColecao declaracao;
            declaracao.AbreBanco(e.NomeBanco, false);
        }
    };
    const QString pasta = QDir::toNativeSeparators(QFileInfo(copia.CaminhoDeclaracao()).absolutePath());
    if (!copia.CabeNaPasta()) {
        mostraFalha(QStringLiteral("Não há espaço livre suficiente na pasta %1 para importar o arquivo. A "
                                   "importação precisa de %2 MB livres para uma cópia de trabalho da "
                                   "declaração. Libere espaço em disco e tente novamente.")
                        .arg(pasta, megabytes(copia.EspacoNecessario())));
        e.Interrompe();
        reabre();
        return;
    }
    QString motivo;
    // A full disk is told as such even when the engine said only that a
    // write or an undo failed (its copy, once discarded, frees the room
    // that would have shown it).
    bool semEspaco = false;
    const auto falhaDoMotor = [&](TFalhaBanco falha) {
        semEspaco = semEspaco || falha == TFalhaBanco::DiscoCheio || falha == TFalhaBanco::ErroDisco ||
                    copia.SemEspaco();
    };
    bool completo = false;
    bool feito = copia.Cria(&motivo);
    if (feito) {
        try {
            // A failure of the copy ends the import, not the program: the
            // declaration is still as it was.
            const TServicoBancos::FalhaContida contida;
            {
                TDataAccess dados(copia.Banco());
                dados.IdOperadora = dados.IdTitular = 0;
                // A declaration without items: its items go in unlooked for while they can.
                dados.ItensSemBusca.Inicia(copia.SemItens());
                dados.Resumos.Inicia(copia.SemItens() && copia.SemJudiciais());
                completo = armazenaLinhas(e, fachada.Arquivo(), dados, aoSalvar);
                recalculaResumos(e, dados);
            }
        } catch (const TServicoBancos::FalhaDeBanco& falha) {
            motivo = falha.Mensagem();
            feito = false;
            falhaDoMotor(ClassificaFalha(motivo));
            copia.Descarta();
        } catch (const fb::FbError& falha) { // a procedure first prepared mid-run, among others
            motivo = ExplicaFalha(falha, TOperacaoBanco::Importacao), feito = false;
            falhaDoMotor(ClassificaFalha(falha));
        }
    }
    if (feito) {
        // The question about a stored item reads the declaration on a shared
        // connection, and an earlier one may still be attached to it: the
        // engine would keep serving the replaced file to every attachment by
        // that name, so none may hold it past the rename.
        TServicoBancos::EmUso().FechaBancosDoArquivo(copia.CaminhoDeclaracao());
        copia.SetCatalogo(e.CatalogoPendente);
        QString aviso;
        feito = copia.Substitui(&motivo, &aviso);
        if (feito && !aviso.isEmpty())
            mostraFalha(QStringLiteral("A declaração foi importada, mas a lista de declarações não pôde ser "
                                       "atualizada; ela será atualizada quando o programa for iniciado "
                                       "novamente. Mensagem retornada: ") +
                        aviso);
    }
    if (!feito) {
        semEspaco = semEspaco || copia.SemEspaco() || ClassificaFalha(motivo) == TFalhaBanco::DiscoCheio;
        copia.Descarta();
        if (semEspaco) {
            if (!motivo.isEmpty())
                qWarning("Importação sem espaço em disco: %s", qUtf8Printable(motivo));
            mostraFalha(
                QStringLiteral("Não há espaço livre suficiente na pasta %1 para concluir a importação; "
                               "a declaração não foi alterada. Libere espaço em disco e importe o "
                               "arquivo novamente.")
                    .arg(pasta));
        } else {
            mostraFalha(
                QStringLiteral("Não foi possível concluir a importação; a declaração não foi alterada. "
                               "Mensagem retornada: ") +
                motivo);
        }
        e.Interrompe();
        reabre();
        return;
    }
    reabre();
    if (completo)
        e.Conclui();
}

} // namespace zorv
