/*
 * Stands in for the declaration editor so that the code driving it can be tested without the real
 * frames. The constructor builds a tab widget whose pages, frames and buttons carry object names,
 * by which they are looked up. Many of the interface's calls append a line to `chamadas`, clicks
 * on the built buttons go to `cliques`, and the public fields hold the answers, which a test sets
 * beforehand. Page visibility is not kept apart but read from the tabs, and a page change reaches
 * the program through AoMudarPagina.
 */
#pragma once

#include <functional>

// An editor with the design's pages, frames and named buttons, whose answers
// the test sets and whose calls and button clicks it records.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "shell/IFrDeclaracao.h"

namespace zorv::test {

class EditorFalso final : public IFrDeclaracao {
public:
    // The order of the pagina calls is the order of the tabs. TsInformacoes must stay first, since
    // Inicializa and EscondeFichas return to index 0.
    explicit EditorFalso(QWidget* pai = nullptr) : m_widget(new QWidget(pai)) {
        auto* l = new QVBoxLayout(m_widget);
        m_pg = new QTabWidget(m_widget);
        m_pg->setObjectName(QStringLiteral("PgDeclaracao"));
        l->addWidget(m_pg);
        pagina("TsInformacoes", "FrInformacoesZorv", {}, {"DeNome", "DeCpfCnpj"});
        pagina("TsBeneficiariosZorv", "FrBeneficiariosZorv", botoesItem(), {"DblcCodRet"});
        pagina("TsFundos", "FrBeneficiariosAnexo", botoesItem() + botoesBloco(), {"DeNomeBenef"}, true);
        pagina("TsAdvogado", "FrBeneficiariosAdv", botoesItem() + botoesBloco(), {"DeNomeBenef"}, true);
        pagina("TsResumo", "FrResumo", {}, {"PgResumo"});
        pagina("TsComprovante", "FrComprovante", {"BbFirst", "BbPrior", "BbNext", "BbLast", "BbCancel"},
               {"Panel2", "edtPrevOficial"});
        pagina("tsRemessa", "FrRemessa", {}, {});
        // The frame is taken from m_frames, so this has to follow the page that creates
        // FrComprovante; before it the lookup would give a null parent.
        auto* natureza = new QTabWidget(m_frames.value("FrComprovante"));
        natureza->addTab(new QWidget, QStringLiteral("Rendimentos"));
        auto* aba = new QWidget;
        aba->setObjectName(QStringLiteral("NaturezaPJ"));
        natureza->addTab(aba, QStringLiteral("&Natureza do Rendimento"));
        // These three pages start hidden until the matching Mostra call. Hiding keeps a tab's
        // index, so the searches by name still find it.
        for (const char* p : {"TsFundos", "TsAdvogado", "TsComprovante"})
            setTabVisivel(QString::fromLatin1(p), false);
        // Connected last, so that adding and hiding pages above does not announce page changes.
        QObject::connect(m_pg, &QTabWidget::currentChanged, [this] {
            if (AoMudarPagina)
                AoMudarPagina();
        });
    }

    // The widgets go while the members used by the connected lambdas still exist. Deleting a child
    // also takes it out of its parent, so `pai`, when given, has to outlive this object.
    ~EditorFalso() override { delete m_widget; }
    EditorFalso(const EditorFalso&) = delete;
    EditorFalso& operator=(const EditorFalso&) = delete;

    QWidget* Widget() override { return m_widget; }
    QTabWidget* PgDeclaracao() override { return m_pg; }
    // An unknown name gives null.
    QWidget* Frame(const QString& nome) override { return m_frames.value(nome); }
    // The call is recorded before the page changes and the hook runs, so whatever these set off
    // comes later in `chamadas`.
    void Inicializa(const PosicionaCampoFn&) override {
        chamadas << "Inicializa";
        m_pg->setCurrentIndex(0);
        if (aoInicializar)
            aoInicializar();
    }
    /// What the frames do while they are set up (announce their first items' codes).
    std::function<void()> aoInicializar;
    void Finaliza() override { chamadas << "Finaliza"; }
    void SetZorv(TZorv* z) override { zorv = z; }
    void SetArvore(IArvoreSecoes* a) override { arvore = a; }
    void SetColecaoZorv(TColecaoZorv*) override {}
    void SetColecaoZorvItem(TColecaoZorvItem*) override {}
    void SetSincroniza(bool v) override { chamadas << (v ? "SetSincroniza(1)" : "SetSincroniza(0)"); }
    // The three Mostra calls leave no line in `chamadas`; their effect is seen through the Visivel
    // methods, which ask the tab itself.
    void MostraFundos(bool m) override { setTabVisivel("TsFundos", m); }
    void MostraJusticaTrabalho(bool m) override { setTabVisivel("TsAdvogado", m); }
    void MostraComprovante(bool m) override { setTabVisivel("TsComprovante", m); }
    bool FundosVisivel() const override { return tabVisivel("TsFundos"); }
    bool JusticaVisivel() const override { return tabVisivel("TsAdvogado"); }
    bool ComprovanteVisivel() const override { return tabVisivel("TsComprovante"); }
    void EscondeFichas() override { m_pg->setCurrentIndex(0); }
    // Only the number is kept for SecaoAtual; no page is turned.
    void MostraFicha(int codigo) override {
        chamadas << QStringLiteral("MostraFicha(%1)").arg(codigo);
        secaoAtual = codigo;
    }
    int SecaoAtual() const override { return secaoAtual; }
    // The answer is read after the hook has run, so the hook may still change it.
    bool SalvaAlteracoes() override {
        chamadas << "SalvaAlteracoes";
        if (aoSalvar)
            aoSalvar();
        return salvaAlteracoes;
    }
    /// What a page does while it is asked (shows its message, ...).
    std::function<void()> aoSalvar;
    QWidget* ControleAtivo() override { return nullptr; }
    void PosicionaRemessa(const QString& id, const QString& campo, const QString& chave) override {
        chamadas << QStringLiteral("PosicionaRemessa(%1,%2,%3)").arg(id, campo, chave);
    }
    // The recorded arguments keep the order of the parameters: here the object's number comes
    // before the field, in PosicionaRra after it.
    void PosicionaPlanoSaude(const QString& id, Obj ficha, const QString& campo) override {
        chamadas << QStringLiteral("PosicionaPlanoSaude(%1,%2,%3)")
                        .arg(id, QString::number(NumeroObjeto(ficha)), campo);
    }
    void PosicionaRra(const QString& id, const QString& campo, Obj ficha) override {
        chamadas << QStringLiteral("PosicionaRra(%1,%2,%3)").arg(id, campo).arg(NumeroObjeto(ficha));
    }
    bool PosicionaAnexo(Quadro q, const QString& chave, int tipo) override {
        chamadas << QStringLiteral("PosicionaAnexo(%1,%2,%3)").arg(int(q)).arg(chave).arg(tipo);
        return achaAnexo;
    }
    bool PosicionaZorvItem(Quadro q, const QString& chave) override {
        chamadas << QStringLiteral("PosicionaZorvItem(%1,%2)").arg(int(q)).arg(chave);
        return achaItem;
    }
    void FrameEnter(Quadro q) override { chamadas << QStringLiteral("FrameEnter(%1)").arg(int(q)); }
    int TipoDaFonte(const QString&) override { return tipoDaFonte; }
    void PosicionaComprovante(const QString& ni) override {
        chamadas << QStringLiteral("PosicionaComprovante(%1)").arg(ni);
    }
    void CarregaComprovante() override { chamadas << "CarregaComprovante"; }
    bool ValidaESalvaComprovante() override {
        chamadas << "ValidaESalvaComprovante";
        return validaComprovante;
    }
    void SalvaComprovante() override { chamadas << "SalvaComprovante"; }
    // The answer is picked by the value of `q`, which must lie between 0 and 2. The call is not
    // recorded.
    bool SalvaBeneficiarios(Quadro q) override { return salvaBeneficiarios[q]; }
    bool SalvaInformacoes() override { return salvaInformacoes; }
    bool ConfirmaValor() override { return confirmaValor; }

    /// Makes the page of that name the active one.
    void mostraPagina(const QString& nome) {
        // Changing the index fires AoMudarPagina just as a user's click on the tab would. Nothing
        // happens for an unknown name or for the page already shown.
        for (int i = 0; i < m_pg->count(); ++i)
            if (m_pg->widget(i)->objectName() == nome)
                m_pg->setCurrentIndex(i);
    }
    // `frame` must be one of the names built in the constructor, because the result of the lookup
    // is used at once. An unknown button gives null.
    QAbstractButton* botao(const QString& frame, const QString& nome) {
        return m_frames.value(frame)->findChild<QAbstractButton*>(nome);
    }

    // The yes-or-no answers start as success, so a test sets only the one it wants refused.
    bool achaAnexo = true;
    bool achaItem = true;
    int tipoDaFonte = -1;
    int secaoAtual = 0;
    bool validaComprovante = true;
    bool salvaAlteracoes = true;
    bool salvaBeneficiarios[3] = {true, true, true};
    bool salvaInformacoes = true;
    bool confirmaValor = true;
    // Both pointers are merely kept for the test to inspect; they are not owned here.
    TZorv* zorv = nullptr;
    IArvoreSecoes* arvore = nullptr;
    // Entries stand in call order, as in "MostraFicha(3)". Nothing here empties the list, so a
    // test interested in one step clears it first.
    QStringList chamadas;
    QStringList cliques; // "frame.button"

private:
    static QStringList botoesItem() {
        return {"BbFirst", "BbPrior", "BbNext", "BbLast", "BbAdd", "BbDelete", "BbDesfazer"};
    }
    static QStringList botoesBloco() { return {"BbAddFundo", "BbDeleteFundo", "BbDesfazerFundo"}; }

    // Builds one tab: a page holding a frame, which holds the optional identification panel, the
    // buttons and then the fields. With `bloco` the panel gets the fund's and the process's
    // fields, whichever of the two pages it is for.
    void pagina(const char* nome, const char* frame, const QStringList& botoes, const QStringList& edits,
                bool bloco = false) {
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        auto* lp = new QVBoxLayout(p);
        auto* f = new QWidget(p);
        f->setObjectName(QString::fromLatin1(frame));
        lp->addWidget(f);
        auto* lf = new QVBoxLayout(f);
        QWidget* alvo = f;
        if (bloco) {
            alvo = new QWidget(f);
            alvo->setObjectName(QStringLiteral("PnIdentificacaoFundo"));
            auto* lb = new QVBoxLayout(alvo);
            auto* cnpj = new QLineEdit(alvo);
            cnpj->setObjectName(QStringLiteral("DeCnpjFundo"));
            lb->addWidget(cnpj);
            auto* processo = new QLineEdit(alvo);
            processo->setObjectName(QStringLiteral("DeNrProcesso"));
            lb->addWidget(processo);
            lf->addWidget(alvo);
        }
        for (const QString& b : botoes) {
            auto* bt = new QPushButton(b, f);
            bt->setObjectName(b);
            lf->addWidget(bt);
            const QString nomeFrame = QString::fromLatin1(frame);
            // The names are captured by value because the connection outlives this call. The
            // frame's name is part of the entry since several pages share button names: BbAdd of
            // the funds page gives "FrBeneficiariosAnexo.BbAdd".
            QObject::connect(bt, &QPushButton::clicked,
                             [this, nomeFrame, b] { cliques << nomeFrame + "." + b; });
        }
        for (const QString& e : edits) {
            // Only DblcCodRet becomes a combo box. Every other name gets a line edit, even
            // PgResumo and Panel2, so code that looks them up must not expect another widget type.
            QWidget* w = e == QStringLiteral("DblcCodRet") ? static_cast<QWidget*>(new QComboBox(f))
                                                           : static_cast<QWidget*>(new QLineEdit(f));
            w->setObjectName(e);
            lf->addWidget(w);
        }
        // Keyed by the frame's name, while the tab below goes by the page's: "FrBeneficiariosAdv"
        // is the frame of "TsAdvogado".
        m_frames.insert(QString::fromLatin1(frame), f);
        m_pg->addTab(p, QString::fromLatin1(nome));
    }
    // Hidden tabs are counted too; -1 means that no page has the name.
    int indice(const QString& nome) const {
        for (int i = 0; i < m_pg->count(); ++i)
            if (m_pg->widget(i)->objectName() == nome)
                return i;
        return -1;
    }
    void setTabVisivel(const QString& nome, bool v) { m_pg->setTabVisible(indice(nome), v); }
    bool tabVisivel(const QString& nome) const { return m_pg->isTabVisible(indice(nome)); }

    QWidget* m_widget;
    QTabWidget* m_pg;
    QHash<QString, QWidget*> m_frames;
};

} // namespace zorv::test
