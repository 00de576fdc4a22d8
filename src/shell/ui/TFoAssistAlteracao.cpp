/*
 * Runs a four-page wizard that changes the CNPJ of a declaration picked from a list. ExecutaPagina
 * fills each page on entry: page 2 reads the list, page 3 loads the chosen row and takes the new
 * order number and check digits, and page 4 makes the change. The pages share m_alteracao, which
 * holds the loaded declaration and judges the typed digits. On page 3 the check runs when an edit
 * loses focus, and Next opens only after the digits are accepted.
 */
#include "shell/ui/TFoAssistAlteracao.h"

#include <algorithm>
#include <array>

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTimer>

#include "model/TContribuinte.h"
#include "model/TZorv.h"
#include "platform/hooks/UiHooks.h"
#include "shell/AssistAlteracao.h"
#include "shell/TListaDeclaracoes.h"
#include "ui_TFoAssistAlteracao.h"
#include "widgets/PaginasAssistente.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TZorvCustomEdit.h"

namespace zorv {

namespace {

constexpr int kContextoAjuda = 50080;

// The selected row in bold black.
class DelegadoLinha final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& indice) const override {
        // The base call comes first because it may replace the font with the model's, which would
        // lose the bold.
        QStyledItemDelegate::initStyleOption(o, indice);
        if (o->state & QStyle::State_Selected)
            o->font.setBold(true);
    }
};

} // namespace

TFoAssistAlteracao::TFoAssistAlteracao(QWidget* parent, TColecaoZorv& colecao, TZorv& zorv)
    : TFormAssistNovo(parent), m_ui(std::make_unique<Ui::TFoAssistAlteracao>()), m_alteracao(colecao, zorv) {
    setObjectName(QStringLiteral("FoAssistAlteracao"));
    setWindowTitle(QStringLiteral("Alteração de indicação de matriz do CNPJ"));
    resize(620, 380);
    // The list must exist before PreparaPaginas, which hands it to the grid as its model.
    m_lista = std::make_unique<TListaDeclaracoes>(
        std::vector<TListaDeclaracoes::Coluna>{
            {TListaDeclaracoes::Campo::CpfCnpj, QStringLiteral("CNPJ"), 20},
            {TListaDeclaracoes::Campo::Nome, QStringLiteral("Nome empresarial"), 56},
            {TListaDeclaracoes::Campo::Ano, QStringLiteral("Ano-calendário"), 8}},
        TListaDeclaracoes::Restricao{QStringLiteral("2"), QStringLiteral("2004"), false});

    // The form's pages move into the wizard's stack; the mould goes with the constructor.
    QWidget molde;
    m_ui->setupUi(&molde);
    PreparaPaginas();
    for (QWidget* pagina : {m_ui->Panel1, m_ui->Panel2, m_ui->Panel3, m_ui->Panel4})
        AdicionaPagina(pagina);
    AdicionaEstado(std::make_unique<AssistAlteracao::TEstadoTrans1>(&Motor(), 1));
    AdicionaEstado(std::make_unique<AssistAlteracao::TEstadoTrans2>(&Motor(), 2));
    AdicionaEstado(std::make_unique<AssistAlteracao::TEstadoTrans3>(&Motor(), 3));
    AdicionaEstado(std::make_unique<AssistAlteracao::TEstadoTrans4>(&Motor(), 4));
    HabilitaCancelar(true);
    SetContextoAjuda(kContextoAjuda);
    ExecutaEstado();
}

// Defined here because the header only forward-declares the form and list types, and unique_ptr
// needs them complete to delete them.
TFoAssistAlteracao::~TFoAssistAlteracao() = default;

void TFoAssistAlteracao::PreparaPaginas() {
    for (QWidget* p : {m_ui->Panel1, m_ui->Panel2, m_ui->Panel3, m_ui->Panel4})
        paginas::estiliza(p);

    QTableView* grade = m_ui->DBGrDeclaracao;
    // The view does not take ownership of its model; m_lista keeps it.
    grade->setModel(m_lista.get());
    grade->setItemDelegate(new DelegadoLinha(grade));
    QPalette pg = grade->palette();
    pg.setColor(QPalette::Highlight, paleta::GradeTitulo);
    pg.setColor(QPalette::HighlightedText, paleta::TextoEscolhido);
    grade->setPalette(pg);
    // Widths are counted in average characters: at 6 pixels per character the columns get 120, 240
    // and 48 pixels.
    const int largura = grade->fontMetrics().averageCharWidth();
    const int colunas[] = {20, 40, 8};
    for (int c = 0; c < 3; ++c)
        grade->setColumnWidth(c, colunas[c] * largura);

    const std::array novo{m_ui->DeCpfCnpj1, m_ui->DeCpfCnpj2, m_ui->DeCpfCnpj3, m_ui->DeCpfCnpj4,
                          m_ui->DeCpfCnpj5};
    const std::array resultado{m_ui->edtCnpj1, m_ui->edtCnpj2, m_ui->edtCnpj3, m_ui->edtCnpj4,
                               m_ui->edtCnpj5};
    std::copy(novo.begin(), novo.end(), DeCpfCnpj);
    std::copy(resultado.begin(), resultado.end(), edtCnpj);
    for (const auto& partes : {novo, resultado})
        for (TZorvCustomEdit* e : partes) {
            e->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
            // Room for the part's digits and one more, in the edit's own font.
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(e->maxLength() + 1, u'0')) + 12);
        }

    QPalette pm = m_ui->ShapeMensagem->palette();
    pm.setColor(QPalette::WindowText, paleta::MolduraMensagem);
    m_ui->ShapeMensagem->setPalette(pm);

    // Only the order number (3) and the check digits (4) react to typing. Four digits in the first
    // move the focus to the second, and two digits in the second move it back, which makes the
    // second lose focus and so starts the check in SaiDigitos.
    for (int i : {3, 4}) {
        connect(DeCpfCnpj[i], &QLineEdit::textChanged, this, [this, i](const QString& texto) {
            if (m_carregando)
                return;
            // Next must close before the focus moves: setFocus delivers the focus loss at once,
            // and an accepted number opens Next from inside that call. In the reverse order this
            // line would shut it again.
            HabilitaAvancar(false);
            if (i == 3 && texto.size() == 4)
                DeCpfCnpj[4]->setFocus(Qt::OtherFocusReason);
            else if (i == 4 && texto.size() == 2)
                DeCpfCnpj[3]->setFocus(Qt::OtherFocusReason);
        });
    }
}

// Sets the buttons a page starts with; the page's own entry method may then restrict them further,
// as EntraResultado does with Back and Next. Next starts closed on page 3, where SaiDigitos opens
// it.
void TFoAssistAlteracao::MostraPagina(int id) {
    TFormAssistNovo::MostraPagina(id);
    HabilitaCancelar(id != 4);
    HabilitaVoltar(id != 1);
    HabilitaAvancar(id != 3);
    HabilitaConcluir(id == 4);
}

bool TFoAssistAlteracao::ExecutaPagina(int id) {
    switch (id) {
    case 2:
        EntraLista();
        break;
    case 3:
        EntraNovoNumero();
        break;
    case 4:
        EntraResultado();
        break;
    default:
        break;
    }
    return true;
}

void TFoAssistAlteracao::EntraLista() {
    m_alteracao.PreparaLista();
    m_lista->Abre();
    // With no rows there is nothing to select or load, so Back, Next and Finish are switched off
    // and the method stops before touching row 0.
    if (m_lista->Quantidade() == 0) {
        HabilitaVoltar(false);
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        return;
    }
    // This also makes row 0 the current one, which EntraNovoNumero reads to know what to load.
    m_ui->DBGrDeclaracao->selectRow(0);
    m_ui->DBGrDeclaracao->setFocus();
}

void TFoAssistAlteracao::EntraNovoNumero() {
    const QModelIndex atual = m_ui->DBGrDeclaracao->currentIndex();
    // Without a current row the first is taken; the range test below then covers an empty list.
    const int linha = atual.isValid() ? atual.row() : 0;
    if (linha >= 0 && linha < m_lista->Quantidade()) {
        const TLinhaDeclaracao& l = m_lista->Linha(linha);
        BusyGuard ocupado;
        // A file refused was said already: the page stays empty, and Back
        // leads to the list.
        m_alteracao.CarregaDeclaracao(l.NrPfPj, l.AnRetenca);
    }
    TZorv& zorv = m_alteracao.Declaracao();
    // Filling the edits fires textChanged as typing does. Without this flag, a four-digit part 3
    // would pull the focus to part 4 and a two-digit part 4 would start the check while the page
    // is still being filled.
    m_carregando = true;
    m_ui->DeAnoRet->setText(zorv.GetAnoCalendario());
    m_ui->DeNome->setText(zorv.GetContribuinte().Nome.GetTexto());
    const QStringList partes = TAlteracaoCnpj::Partes(m_alteracao.NiOriginal);
    // value(i) gives an empty string past the end, so a number split into fewer than five parts
    // blanks the remaining edits.
    for (int i = 0; i < 5; ++i)
        DeCpfCnpj[i]->setText(partes.value(i));
    m_ui->DeCpfCnpjOriginal->setText(TAlteracaoCnpj::Mascara(m_alteracao.NiOriginal));
    m_carregando = false;
    HabilitaCancelar(true);
    HabilitaVoltar(true);
    HabilitaAvancar(false);
    HabilitaConcluir(false);
    DeCpfCnpj[3]->setFocus(Qt::OtherFocusReason);
    DeCpfCnpj[3]->selectAll();
}

void TFoAssistAlteracao::EntraResultado() {
    TZorv& zorv = m_alteracao.Declaracao();
    m_ui->edtNome->setText(zorv.GetContribuinte().Nome.GetTexto());
    m_ui->edtAno->setText(zorv.GetAnoCalendario());
    // The number is read before Altera runs, so the page shows what the declaration holds at that
    // moment.
    const QStringList partes = TAlteracaoCnpj::Partes(zorv.GetContribuinte().GetNi());
    for (int i = 0; i < 5; ++i)
        edtCnpj[i]->setText(partes.value(i));
    // The buttons close before the change starts, so it cannot be cancelled or entered again from
    // this page.
    HabilitaCancelar(false);
    HabilitaVoltar(false);
    HabilitaAvancar(false);
    BusyGuard ocupado;
    m_ui->lblMensagem->setText(m_alteracao.Altera());
}

QStringList TFoAssistAlteracao::PartesDigitadas() const {
    QStringList partes;
    for (const TZorvCustomEdit* e : DeCpfCnpj)
        partes << e->text();
    return partes;
}

// Checks all five parts together when the check digits lose focus. Accepted digits open Next,
// refused ones send the user back to the order number, and NaoValidado leaves buttons and focus as
// they are.
void TFoAssistAlteracao::SaiDigitos() {
    switch (m_alteracao.SaiDigitos(PartesDigitadas())) {
    case TAlteracaoCnpj::Validacao::Aceito:
        HabilitaAvancar(true);
        // Leaves no control focused, once the focus change under way is over.
        QTimer::singleShot(0, this, [this] {
            if (QWidget* foco = focusWidget())
                foco->clearFocus();
        });
        break;
    case TAlteracaoCnpj::Validacao::Recusado:
        // Deferred because this runs inside a focus change, which would otherwise still be under
        // way when the focus is set again.
        QTimer::singleShot(0, this, [this] { DeCpfCnpj[3]->setFocus(Qt::OtherFocusReason); });
        break;
    case TAlteracaoCnpj::Validacao::NaoValidado:
        break;
    }
}

// Watches the two edits without consuming anything: the event goes on to the base class in every
// case. The page test ignores focus losses that happen while another page is current.
bool TFoAssistAlteracao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && (objeto == DeCpfCnpj[3] || objeto == DeCpfCnpj[4])) {
        // Another window taking the focus (a message box) is not leaving the edit.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && PaginaAtual == 3) {
            // Leaving the order number and leaving the check digits are handled separately; only
            // the latter can open Next.
            if (objeto == DeCpfCnpj[3])
                m_alteracao.SaiOrdem(PartesDigitadas());
            else
                SaiDigitos();
        }
    }
    return TFormAssistNovo::eventFilter(objeto, evento);
}

// The wizard lives on the stack and exec blocks until it closes, so the references it keeps need
// to last only for this call.
void ExibeAlteracaoCnpj(QWidget* principal, TColecaoZorv& colecao, TZorv& zorv) {
    TFoAssistAlteracao assistente(principal, colecao, zorv);
    assistente.exec();
}

} // namespace zorv
