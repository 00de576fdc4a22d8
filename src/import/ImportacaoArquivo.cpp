#include "import/ImportacaoArquivo.h"

#include <memory>

#include "import/TArquivoDados.h"
#include "import/TArquivoI.h"
#include "import/TFachadaImportacao.h"
#include "import/TRegrasAnalisador.h"
#include "import/stores/TDataAccess.h"
#include "import/stores/TobjectPersistencia.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "platform/hooks/TRitmoProgresso.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TColecaoZorv.h"

namespace zorv {

namespace {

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

// The totals of every annex from the items now stored.
void recalculaResumos(const TArquivoDados& e) {
    TErros erros(false);
    TZorv zorv;
    zorv.SetErros(&erros);
    zorv.GetContribuinte().AtribuiNi(e.NiDeclaranteGlobal);
    zorv.SetAnoCalendario(e.AnoCalendario);
    TColecaoZorv catalogo;
    if (!catalogo.Localiza(zorv))
        return;
    TColecaoResumo resumo(zorv);
    resumo.RecalculaResumos();
}

// Stores the importable lines; true when the loop ran to the end of the file.
bool armazenaLinhas(TArquivoDados& e, TArquivoI& arquivo, TDataAccess& dados,
                    const TAoSalvarImportacao& aoSalvar) {
    TobjectPersistencia roteador(dados);
    TLinhaI& linha = arquivo.GetLinha();
    // The reader lets events through itself.
    TRitmoProgresso ritmo(e.Progresso(), false);
    if (!arquivo.ProximaLinha())
        return true;
    roteador.SetGrupo(TRegrasAnalisador::GrupoDoTipo(linha.Tipo()));

    int unidades = 0;
    int salvamentos = 0;
    bool ultimoInfAceito = true;
    bool linhaProcessada = false;
    bool gaugeCheio = false;
    const auto salva = [&dados] {
        dados.Salva();
        dados.IniciaTransacao();
    };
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
            if (unidades < kUnidadesPorSalvamento - 1) {
                ++unidades;
            } else {
                salva();
                unidades = 0;
                if (aoSalvar)
                    aoSalvar(++salvamentos);
            }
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

    if (e.Cancelado)
        return false;
    salva();
    if (linhaProcessada && ultimoInfAceito) {
        roteador.GravaGrupo();
        salva();
    }
    return true;
}

} // namespace

void ImportaArquivo(TFachadaImportacao& fachada, const TAoSalvarImportacao& aoSalvar) {
    TArquivoDados& e = fachada.Estado();
    // The lookups of the analysis are done with; the stores work in the
    // declaration's own file.
    e.FechaBancoImportacao();
    e.BancoImportacaoAberto = true;
    e.NomeBanco = TColecao::NomeArquivoChave(e.ChaveBanco);
    e.IdOperadora = e.IdTitular = 0;

    if (TColecao::FalhaDeclaracao())
        return;
    bool completo = false;
    {
        TDataAccess dados(e.NomeBanco);
        if (TColecao::FalhaDeclaracao())
            return;
        dados.IdOperadora = dados.IdTitular = 0;
        // Forced writes stay on: switching them off through an attachment of
        // its own while the import's is open breaks the file's next import in
        // the same process (the engine refuses the second instance and the
        // open attachment then fails its writes).
        completo = armazenaLinhas(e, fachada.Arquivo(), dados, aoSalvar);
        // What a stop leaves after the last commit is not kept.
        if (!completo)
            dados.Desfaz();
    }
    recalculaResumos(e);
    if (completo)
        e.Conclui();
}

} // namespace zorv
