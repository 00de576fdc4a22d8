#include "import/stores/TRegistroZorv.h"

#include <exception>
#include <string_view>
#include <variant>

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "model/TErro.h"
#include "model/CabecalhoDeclaracao.h"
#include "persistence/TColecao.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

using T = TTipoRegistro;

const QString kProcedure = QStringLiteral("INCLUI_ATU_ZORV");

// What a declaration already stored keeps over the file's declarant and
// responsible records: its declarant, nature, responsible person and contacts,
// indicators, event and settings, and the date it was last written for
// delivery (the catalogue's status still says it was). The file still gives
// the year, the rectifying flag and the receipt number.
const QStringList kMantidosNaDeclaracao = {
    QStringLiteral("NM_NM_EMPR"),   QStringLiteral("IN_NATUREZADECLAR"), QStringLiteral("NR_EST_RESP"),
    QStringLiteral("RESP_NO_CNPJ"), QStringLiteral("RESP_PF"),           QStringLiteral("NM_RESP"),
    QStringLiteral("ED_DDD"),       QStringLiteral("ED_TELEFONE"),       QStringLiteral("ED_RAMAL"),
    QStringLiteral("ED_FAX"),       QStringLiteral("ED_EMAIL"),          QStringLiteral("IN_ADM_FC"),
    QStringLiteral("IN_ADVOGADO"),  QStringLiteral("IN_PLANOSAUDE"),     QStringLiteral("IN_SERVICONOTARIAL"),
    QStringLiteral("IN_COPA"),      QStringLiteral("IN_REMESSA"),        QStringLiteral("IN_LUCDIV"),
    QStringLiteral("IN_PAGTITMIC"), QStringLiteral("IN_OSTENSIVO"),      QStringLiteral("IN_ENCERRA"),
    QStringLiteral("DATA_EVENTO"),  QStringLiteral("TIPO_EVENTO"),       QStringLiteral("NR_DISQUETES"),
    QStringLiteral("NR_ESTABES"),   QStringLiteral("IN_GERACAO"),        QStringLiteral("DATA_GERA")};
// The catalogue keeps the same and its partnership flag; its responsible
// person's contacts live in RESPONSAVEIS.
const QStringList kMantidosNoCatalogo = kMantidosNaDeclaracao + QStringList{QStringLiteral("SCP")};

QString colunas(const QStringList& nomes, const QString& prefixoResponsavel) {
    // The contacts the catalogue keeps in RESPONSAVEIS under their own names.
    static const QStringList kContatos = [] {
        QStringList l;
        for (const cabecalho::Coluna& c : cabecalho::Colunas())
            if (c.contato != cabecalho::Contato::Nenhum && c.responsaveis &&
                std::string_view(c.responsaveis) == c.nome)
                l << QString::fromLatin1(c.nome);
        return l;
    }();
    QStringList l;
    for (const QString& n : nomes)
        l << (kContatos.contains(n) ? prefixoResponsavel : QStringLiteral("Z.")) + n;
    return l.join(QStringLiteral(", "));
}

// The catalogue key of the declaration being imported, by its three key parts,
// with what the stored declaration keeps.
const QString kSqlChaveCatalogo =
    QStringLiteral("SELECT Z.ZORV_DK, ") + colunas(kMantidosNoCatalogo, QStringLiteral("R.")) +
    QStringLiteral("\nfrom ZORVS Z LEFT JOIN RESPONSAVEIS R ON R.NR_PF = Z.RESP_PF\n"
                   "WHERE Z.IN_PF_PJ = :IN_PF_PJ\n"
                   "AND Z.NR_PF_PJ = :NR_PF_PJ\n"
                   "AND Z.AN_RETENCA = :AN_RETENCA");
// The header row of the stored declaration's own database.
const QString kSqlCabecalhoDeclaracao = QStringLiteral("SELECT ") +
                                        colunas(kMantidosNaDeclaracao, QStringLiteral("Z.")) +
                                        QStringLiteral(" from ZORVS Z WHERE Z.ZORV_DK = 1");

QString mensagemDe(const std::exception& e) {
    if (const auto* f = dynamic_cast<const fb::FbError*>(&e))
        return f->message();
    return QString::fromUtf8(e.what());
}

void mostra(const QString& texto) {
    TErro::ExibeMensagem(texto, TErro::Erro, TErro::BotaoOk, 0);
}

fb::Value& entrada(TCatalogoPendente::Parametros& parametros, const QString& nome) {
    for (auto& [n, v] : parametros)
        if (n == nome)
            return v;
    throw fb::FbError(QStringLiteral("Parâmetro %1 não existe").arg(nome), 0);
}

// Sets the parameter in the procedure and in the catalogue row, holding the
// same values a prepared statement's parameters would.
struct Ambos {
    fb::StoredProc& banco;
    TCatalogoPendente::Parametros& catalogo;
    void texto(const QString& nome, const QString& valor) {
        banco.param(nome).setString(valor);
        entrada(catalogo, nome) = valor;
    }
    void inteiro(const QString& nome, qint64 valor) {
        banco.param(nome).setInt(valor);
        entrada(catalogo, nome) = valor;
    }
    // Trimmed in the declaration database, as read in the catalogue.
    void nome(const QString& nome, const QString& valor) {
        banco.param(nome).setString(valor.trimmed());
        entrada(catalogo, nome) = valor;
    }
    void data(const QString& nome, const QDate& valor) {
        banco.param(nome).setDate(valor);
        entrada(catalogo, nome) = valor.isValid() ? fb::Value(valor) : fb::Value(std::monostate{});
    }
};

qint64 inteiroDe(const QString& campo) {
    bool ok = false;
    const qint64 v = campo.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

QString sn(bool valor) {
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

TRegistroZorv::TRegistroZorv(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    dataAccess.IniciaTransacao();
    CriaProcedure(1, kProcedure);
    // The catalogue's procedure is prepared where its row is written, once
    // the file is replaced; nothing of the catalogue stays open until the flush.
    m_unidadeCatalogo = dataAccess.Bancos().UnidadeCatalogo();
    ExecutarSegundo = true;
    SetTiposPermitidos(tipos);
    ReiniciaParametros();
    m_catalogo = ParametrosCatalogoIniciais();
}

TCatalogoPendente::Parametros TRegistroZorv::ParametrosCatalogoIniciais() {
    TCatalogoPendente::Parametros p;
    // Each input starts with the value a reset gives its type.
    using Tipo = TCatalogoPendente::Entrada::Tipo;
    for (const TCatalogoPendente::Entrada& e : TCatalogoPendente::Entradas()) {
        fb::Value v;
        switch (e.tipo) {
        case Tipo::Texto:
            v = QString();
            break;
        case Tipo::Numero:
            v = qint64(0);
            break;
        case Tipo::Data:
            v = DataVazia();
            break;
        }
        p.append({QString::fromLatin1(e.nome), v});
    }
    return p;
}

InstrucoesSql TRegistroZorv::Instrucoes() {
    return {{QStringLiteral("TRegistroZorv.Grava"), InstrucaoSql::Banco::Catalogo, kSqlChaveCatalogo},
            {QStringLiteral("TRegistroZorv.MantemDeclarante"), InstrucaoSql::Banco::Declaracao,
             kSqlCabecalhoDeclaracao}};
}

TRegistroZorv::~TRegistroZorv() {
    // The procedures go before the transaction they were prepared in.
    LiberaProcedures();
}

bool TRegistroZorv::ArmazenaLinha(const TLinhaI& linha) {
    const TArquivoDados& e = TArquivoDados::EmUso();
    fb::StoredProc& banco = *Procedure(1);
    TCatalogoPendente::Parametros& catalogo = m_catalogo;
    Ambos ambos{banco, catalogo};
    switch (linha.Tipo()) {
    case T::RZORV: {
        ReiniciaParametros();
        m_catalogo = ParametrosCatalogoIniciais();
        ambos.texto(QStringLiteral("AN_RETENCA"), e.AnoCalendario);
        const bool retifica = CampoPorNome(linha, u"Indicador_de_retificadora").toUpper() == u"S";
        ambos.texto(QStringLiteral("IN_RETIFIC"), retifica ? QStringLiteral("R") : QStringLiteral("O"));
        banco.param(QStringLiteral("IN_TIPO")).setInt(0);
        ambos.texto(QStringLiteral("NR_RECIBO"), CampoPorNome(linha, u"Número_do_recibo"));
        entrada(catalogo, QStringLiteral("ZORV_DK")) = std::monostate{};
        DataAccess().FonteAtual = 1;
        break;
    }
    case T::RESPO:
        ambos.texto(QStringLiteral("RESP_PF"), codecni::BaseCpf(CampoPorNome(linha, u"CPF")));
        ambos.nome(QStringLiteral("NM_RESP"), CampoPorNome(linha, u"Nome"));
        ambos.texto(QStringLiteral("ED_DDD"), CampoPorNome(linha, u"DDD"));
        ambos.texto(QStringLiteral("ED_TELEFONE"), CampoPorNome(linha, u"Telefone"));
        ambos.texto(QStringLiteral("ED_RAMAL"), CampoPorNome(linha, u"Ramal"));
        ambos.texto(QStringLiteral("ED_FAX"), CampoPorNome(linha, u"Fax"));
        ambos.texto(QStringLiteral("ED_EMAIL"), CampoPorNome(linha, u"E-mail"));
        ambos.inteiro(QStringLiteral("NR_DISQUETES"), 0);
        ambos.inteiro(QStringLiteral("NR_ESTABES"), 0);
        ambos.texto(QStringLiteral("IN_LUCDIV"), QStringLiteral("N"));
        ambos.texto(QStringLiteral("IN_PAGTITMIC"), QStringLiteral("N"));
        break;
    case T::DECPF: {
        ambos.texto(QStringLiteral("IN_PF_PJ"), QStringLiteral("1"));
        ambos.texto(QStringLiteral("NR_PF_PJ"), codecni::BaseCpf(CampoPorNome(linha, u"CPF")));
        ambos.nome(QStringLiteral("NM_NM_EMPR"), CampoPorNome(linha, u"Nome"));
        ambos.inteiro(QStringLiteral("IN_NATUREZADECLAR"), 9);
        ambos.texto(QStringLiteral("IN_REMESSA"), sn(e.IndicadorExterior));
        if (e.SituacaoEspecial) {
            const QString data = CampoPorNome(linha, u"Data_de_Evento");
            if (!data.trimmed().isEmpty()) {
                const QDate d = DataDoCampo(data);
                ambos.data(QStringLiteral("DATA_EVENTO"), d.isValid() ? d : DataVazia());
            }
            ambos.inteiro(QStringLiteral("TIPO_EVENTO"), inteiroDe(CampoPorNome(linha, u"Tipo_de_Evento")));
        }
        ambos.texto(QStringLiteral("IN_ENCERRA"),
                    e.SituacaoEspecial ? QStringLiteral("1") : QStringLiteral("0"));
        ambos.inteiro(QStringLiteral("IN_PLANOSAUDE"), e.IndicadorPlanoSaude ? 1 : 0);
        ambos.inteiro(QStringLiteral("IN_SERVICONOTARIAL"), e.IndicadorNotarial ? 1 : 0);
        ambos.inteiro(QStringLiteral("IN_GERACAO"), 0);
        ambos.texto(QStringLiteral("RESP_NO_CNPJ"), QString());
        ambos.texto(QStringLiteral("IN_OSTENSIVO"), QStringLiteral("N"));
        ambos.inteiro(QStringLiteral("IN_ADVOGADO"), 0);
        ambos.inteiro(QStringLiteral("IN_ADM_FC"), 0);
        ambos.inteiro(QStringLiteral("IN_COPA"), 0);
        entrada(catalogo, QStringLiteral("ARQUIVO")) = e.NomeBanco;
        break;
    }
    case T::DECPJ:
        ambos.texto(QStringLiteral("IN_PF_PJ"), QStringLiteral("2"));
        ambos.texto(QStringLiteral("NR_PF_PJ"), codecni::BaseCnpj(CampoPorNome(linha, u"CNPJ")));
        ambos.nome(QStringLiteral("NM_NM_EMPR"), CampoPorNome(linha, u"Nome_Empresarial"));
        ambos.inteiro(QStringLiteral("IN_NATUREZADECLAR"),
                      inteiroDe(CampoPorNome(linha, u"Natureza_do_Declarante")));
        ambos.texto(QStringLiteral("RESP_NO_CNPJ"),
                    codecni::BaseCpf(CampoPorNome(linha, u"CPF_responsável_perante_o_CNPJ")));
        ambos.texto(QStringLiteral("IN_OSTENSIVO"), sn(e.IndicadorSocioOstensivo));
        entrada(catalogo, QStringLiteral("SCP")) =
            e.IndicadorSocioOstensivo ? QStringLiteral("V") : QStringLiteral("F");
        ambos.inteiro(QStringLiteral("IN_ADVOGADO"), e.IndicadorProcesso ? 1 : 0);
        ambos.inteiro(QStringLiteral("IN_ADM_FC"), e.IndicadorFundo ? 1 : 0);
        ambos.texto(QStringLiteral("IN_REMESSA"), sn(e.IndicadorExterior));
        if (e.SituacaoEspecial)
            ambos.data(QStringLiteral("DATA_EVENTO"), e.DataEvento.isValid() ? e.DataEvento : DataVazia());
        ambos.texto(QStringLiteral("IN_ENCERRA"),
                    e.SituacaoEspecial ? QStringLiteral("1") : QStringLiteral("0"));
        ambos.inteiro(QStringLiteral("IN_PLANOSAUDE"), e.IndicadorPlanoSaude ? 1 : 0);
        ambos.inteiro(QStringLiteral("IN_COPA"), e.IndicadorCopa ? 1 : 0);
        ambos.inteiro(QStringLiteral("IN_SERVICONOTARIAL"), 0);
        ambos.inteiro(QStringLiteral("IN_GERACAO"), 0);
        ambos.inteiro(QStringLiteral("TIPO_EVENTO"), 0);
        entrada(catalogo, QStringLiteral("ARQUIVO")) = e.NomeBanco;
        break;
    default:
        break;
    }
    return false;
}

void TRegistroZorv::GravaCatalogo() {
    TCatalogoPendente::Parametros& catalogo = m_catalogo;
    if (TArquivoDados::EmUso().DeclaracaoExistente) {
        try {
            fb::Query chave;
            m_unidadeCatalogo->Vincula(chave);
            chave.setMode(fb::Query::Mode::Unidirectional);
            chave.setSql(kSqlChaveCatalogo);
            const auto valor = [&catalogo](const char* nome) {
                return entrada(catalogo, QString::fromLatin1(nome));
            };
            chave.param(QStringLiteral("IN_PF_PJ")).setValue(valor("IN_PF_PJ"));
            chave.param(QStringLiteral("NR_PF_PJ")).setValue(valor("NR_PF_PJ"));
            chave.param(QStringLiteral("AN_RETENCA")).setValue(valor("AN_RETENCA"));
            chave.open();
            if (!chave.eof()) {
                if (ExecutarSegundo)
                    entrada(catalogo, QStringLiteral("ZORV_DK")) = chave.field(0).asInt();
                for (int i = 0; i < kMantidosNoCatalogo.size(); ++i)
                    entrada(catalogo, kMantidosNoCatalogo[i]) = chave.field(i + 1).value();
                m_catalogoLido = true;
            }
            chave.close();
        } catch (const std::exception& e) {
            mostra(QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ") + mensagemDe(e));
            m_unidadeCatalogo->Desfaz();
            return;
        }
    }
    // The row is written once the file holds the import (TCopiaTrabalho):
    // a crash before then leaves the catalogue as it was.
    if (ExecutarSegundo) {
        TArquivoDados::EmUso().CatalogoPendente = catalogo;
        ExecutarSegundo = false;
    }
    try {
        m_unidadeCatalogo->Confirma();
    } catch (const std::exception&) {
        try {
            m_unidadeCatalogo->Desfaz();
        } catch (const std::exception&) {
        }
    }
}

bool TRegistroZorv::MantemDeclarante() {
    fb::StoredProc& banco = *Procedure(1);
    try {
        fb::Query cabecalho;
        DataAccess().Unidade().Vincula(cabecalho);
        cabecalho.setMode(fb::Query::Mode::Unidirectional);
        cabecalho.setSql(kSqlCabecalhoDeclaracao);
        cabecalho.open();
        if (!cabecalho.eof()) {
            for (int i = 0; i < kMantidosNaDeclaracao.size(); ++i)
                banco.param(kMantidosNaDeclaracao[i]).setValue(cabecalho.field(i).value());
        } else if (m_catalogoLido) {
            // A database without its header row takes the catalogue's.
            for (const QString& nome : kMantidosNaDeclaracao)
                banco.param(nome).setValue(entrada(m_catalogo, nome));
        }
        cabecalho.close();
    } catch (const std::exception& e) {
        mostra(QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ") + mensagemDe(e));
        return false;
    }
    return true;
}

bool TRegistroZorv::Grava() {
    GravaCatalogo();
    // The header row is not written over the stored declarant's when it
    // cannot be read.
    if (TArquivoDados::EmUso().DeclaracaoExistente && !MantemDeclarante())
        return false;
    if (!DataAccess().Bancos().ExecutaProcedure(*Procedure(1)))
        return false;
    DataAccess().SalvaRetendo();
    return true;
}

} // namespace zorv
