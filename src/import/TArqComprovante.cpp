/*
 * Loads exempt income and complementary text into the statements of beneficiaries the declaration
 * already holds, one fixed-size data line at a time. Importa checks the file and estimates its
 * line count, then reads it again as text and passes each detail line to ImportaLinha, which looks
 * up the beneficiary, loads the stored statement, overwrites the imported fields and stores it. A
 * refusal is written to the log through Registra, and reading goes on with the next line. The
 * working objects are made on the first run and reused for every line, so they must be cleared
 * between lines.
 */
#include "import/TArqComprovante.h"

#include <QFile>
#include <QScopeGuard>

#include "import/TLogErros.h"
#include "import/TRegistroComprovante.h"
#include "model/TArquivoTexto.h"
#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePF.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecaoBeneficiario.h"
#include "persistence/TColecaoComprovante.h"
#include "persistence/TColecaoComprovantePF.h"
#include "model/CodecNi.h"

namespace zorv {

namespace {

// The bytes a data line takes with its line end, for the gauge.
constexpr qint64 kBytesLinha = 423;

// Ties a field number of the data line to the amount it fills and to the label that names it in
// the log.
struct TCampoIsento {
    int Numero;
    const char* Rotulo;
    // A plain function pointer: the lambdas of the table convert to it because they capture
    // nothing.
    TMonetario& (*Linha)(TQuadroRendIsentos&);
};

// Field 11 is absent because it is text, not an amount: ImportaLinha copies it to the description
// of the box. Field 12 therefore fills Linha07.
const TCampoIsento kIsentos[] = {
    {5, "Aposentadoria", [](TQuadroRendIsentos& q) -> TMonetario& { return q.Linha01; }},
    {6, "Diarias", [](TQuadroRendIsentos& q) -> TMonetario& { return q.Linha02; }},
    {7, "Pensão Alimentícia", [](TQuadroRendIsentos& q) -> TMonetario& { return q.Linha03; }},
    {8, "Lucro de PJ", [](TQuadroRendIsentos& q) -> TMonetario& { return q.Linha04; }},
    {9, "Titular de Microempresa", [](TQuadroRendIsentos& q) -> TMonetario& { return q.Linha05; }},
    {10, "Indenizações", [](TQuadroRendIsentos& q) -> TMonetario& { return q.Linha06; }},
    {12, "Outros", [](TQuadroRendIsentos& q) -> TMonetario& { return q.Linha07; }},
};

// Only the right end is trimmed, so leading spaces stay; a text made of blanks becomes empty.
QString direitaAparada(const QString& texto) {
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1).isSpace())
        --fim;
    return texto.left(fim);
}

} // namespace

TArqComprovante::TArqComprovante(TZorv& zorv, const QString& nomeArquivo)
    : m_zorv(zorv), m_arquivo(nomeArquivo) {}

TArqComprovante::~TArqComprovante() = default;

QString TArqComprovante::GetNomeLog() const {
    return codecni::Raiz(m_zorv.GetContribuinte().GetNi());
}

// Takes number and text from the current line, so m_linha and m_numeroLinha must both be set
// before a refusal is logged.
void TArqComprovante::Registra(const QString& mensagem) {
    m_log->Registra(m_numeroLinha, mensagem, m_linha->Linha());
}

bool TArqComprovante::Importa(const Progresso& progresso) {
    // m_beneficiario stands for the whole set: the five objects are created together, and a second
    // call of Importa finds them ready.
    if (!m_beneficiario) {
        m_erros = std::make_unique<TErros>(false);
        m_beneficiario = std::make_unique<TBeneficiarioZorv>(&m_zorv);
        m_beneficiario->SetErros(m_erros.get());
        m_comprovante = std::make_unique<TComprovantePF>(m_beneficiario.get());
        m_log = std::make_unique<TLogErros>();
        m_linha = std::make_unique<TRegistroComprovante>();
    }
    TColecaoBeneficiario& beneficiarios = *m_zorv.GetBeneficiarios();
    TColecaoComprovante& comprovantes = *m_zorv.GetComprovantes();
    beneficiarios.SetSomenteLeitura(false);
    beneficiarios.SetInterativo(false);
    comprovantes.GetPessoasFisicas().SetInterativo(false);
    // The batch keeps its last stores uncommitted and the editor needs its
    // windows back: both are settled on every way out.
    const auto fim = qScopeGuard([&] {
        comprovantes.GetPessoasFisicas().SalvaRetendo();
        comprovantes.GetPessoasFisicas().SetInterativo(true);
        beneficiarios.SetInterativo(true);
    });
    Importadas = 0;
    Rejeitadas = 0;

    qint64 maximo = 0;
    {
        // The inner scope closes this handle before the text reader opens the same path.
        QFile tipado;
        if (!AbreArquivoTipado(tipado, m_arquivo, 1, 0))
            return false;
        // Whole lines only, rounded down: 4,230 bytes give 10.
        maximo = tipado.size() / kBytesLinha;
    }
    m_numeroLinha = 0;
    TArquivoTexto arquivo;
    if (!AbreArquivoTexto(arquivo, m_arquivo))
        return false;
    m_log->Inicia(GetNomeLog());
    bool erro = false;
    while (!Cancelado && !arquivo.Fim(erro)) {
        QString texto;
        arquivo.LeLinha(texto);
        m_linha->SetLinha(texto);
        ++m_numeroLinha;
        // The callback may set Cancelado; the line just read is still handled, and the loop stops
        // before the next one.
        if (progresso)
            progresso(m_numeroLinha, maximo);
        if (m_linha->LinhaDetalhe()) {
            if (ImportaLinha())
                ++Importadas;
            else
                ++Rejeitadas;
        } else if (!m_linha->LinhaVazia()) {
            // A line that is neither detail nor blank is refused here with its length. Blank lines
            // advance the line number but enter neither counter.
            Registra(QStringLiteral("Tamanho de Linha Inválido: ") +
                     QString::number(m_linha->Linha().size()));
            ++Rejeitadas;
        }
    }
    // Brings the gauge to its end even when the estimate differs from the lines read or the run
    // was cancelled.
    if (progresso)
        progresso(maximo, maximo);
    arquivo.Fecha();
    m_log->Finaliza();
    return true;
}

bool TArqComprovante::ImportaLinha() {
    // The list is shared by all lines; an error left from the previous one would refuse this one
    // too.
    m_erros->Limpa();
    m_beneficiario->AtribuiNiRegistrandoErro(m_linha->Campo(1));
    if (m_erros->Quantidade() > 0) {
        Registra(m_erros->GetItem(0).GetMensagem());
        return false;
    }
    if (!m_zorv.GetBeneficiarios()->Localiza(*m_beneficiario)) {
        Registra(QStringLiteral("Beneficiário não consta da Zorv."));
        return false;
    }
    TColecaoComprovante& comprovantes = *m_zorv.GetComprovantes();
    m_comprovante->Limpa();
    // The stored statement is loaded before the fields are set, because the income test below
    // looks at its contents and Grava writes the object back as a whole.
    comprovantes.Carrega(*m_comprovante);
    if (!m_comprovante->TemRendimentos()) {
        Registra(
            QStringLiteral("Beneficiário possui apenas rendimentos financeiros.  Este programa não emite "
                           "comprovante de rendimentos financeiros."));
        return false;
    }
    TQuadroRendIsentos& quadro = m_comprovante->Quadro4();
    QString mensagem;
    // Goes on after a bad amount, so that a single log entry names every bad field of the line,
    // separated by "; ".
    for (const TCampoIsento& c : kIsentos) {
        if (const Msg codigo = c.Linha(quadro).AtribuiCentavos(m_linha->Campo(c.Numero));
            codigo != Msg::SemErro) {
            if (!mensagem.isEmpty())
                mensagem += QStringLiteral("; ");
            mensagem += QString::fromUtf8(c.Rotulo) + QStringLiteral(": ") + TErro::TextoMensagem(codigo);
        }
    }
    quadro.Descricao.SetTexto(direitaAparada(m_linha->Campo(11)));
    m_comprovante->InfoCompl.SetTexto(direitaAparada(m_linha->Campo(13)));
    // Amounts and texts already set are simply dropped here: nothing has been stored, and the next
    // line clears the object.
    if (!mensagem.isEmpty()) {
        Registra(mensagem);
        return false;
    }
    if (comprovantes.Grava(*m_comprovante) == 3) {
        Registra(QStringLiteral("Beneficiário duplicado no arquivo."));
        return false;
    }
    return true;
}

} // namespace zorv
