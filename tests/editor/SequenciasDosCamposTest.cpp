// Keys and clicks drawn at random over the fields of the declarant's page, of
// a beneficiary's item (its identification and every month grid of its
// sections) and of an accumulated income's form with its months, through the
// real main form: a field's text typed over, then moves, typing, clicks on
// fields, cells, titles, the tree and the page's buttons, a menu opened and
// closed, page keys, the commands and the close box. A text the field refused
// stays until it is corrected or given up: no command, page key or click goes
// over it; whatever closes the declaration keeps what was typed or says why;
// nothing the field refuses is stored; a click on a field is where the next
// typing lands; a month grid types only into a cell the user chose (clicked
// or reached by the keys), and the database's months change only there.

#include "FluxoEditorFixture.h"

#include <iostream>
#include <map>
#include <random>
#include <set>

#include <QCloseEvent>
#include <QComboBox>
#include <QPointer>
#include <QTabWidget>

#include "model/TMonetario.h"
#include "model/TNiContribuinte.h"
#include "model/TNomeContribuinte.h"
#include "model/TZorvItem.h"
#include "model/rra/TRraTipoFactory.h"
#include "model/rra/TwkzRra.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/rra/TwkzRraDAO.h"

namespace zorv::test {
namespace local_SequenciasDosCamposTest {

// What a field holds, as the databases keep it.
enum class Forma { Texto, Digitos, Cpf };

// A field of the page. `consultas` read what the databases keep of it, one
// column each, ";" between, "@" before one of the catalogue: the field's
// text is stored when every one of them holds it. `tipoNome`, for a name,
// is the kind whose rules every stored value keeps (-1: no rule checked).
struct Campo {
    const char* nome;
    const char* valido; // a text the field takes
    Forma forma;
    const char* consultas;
    int tipoNome;
    bool vazioAvisado = false; // blank, it is warned about and may be left
};

struct Pagina {
    const char* nome;
    const char* aba; // the page's name while it is shown
    // An empty field refused still holds the way out: false where an empty
    // new item is given up by any way out.
    bool vazioRetem;
    const Campo* campos;
    int quantos;
    int secao;           // the page's node in the tree
    const char* outros;  // other controls clicked that take the focus, "," between
    const char* grades;  // the page's month grids
    const char* botoes;  // its buttons
    const char* nos;     // the tree's nodes clicked
    const char* tabelas; // the tables holding the grids' months (their key first)
    // Fields a click elsewhere is sent back to while the first of them is empty.
    const char* ordem = "";
};

const Campo kCamposInformacoes[] = {
    {"DeNome", "NOVA RAZAO SOCIAL LTDA", Forma::Texto,
     "select NM_NM_EMPR from ZORVS;select NM_NM_EMPR from FONTES where FONTE_DK = 1;"
     "@select NM_NM_EMPR from ZORVS where NR_PF_PJ = '112223330001'",
     0},
    {"DeRespNoCnpj", "52998224725", Forma::Cpf, "select RESP_NO_CNPJ from ZORVS", -1},
    // The contact is kept with the person; the declaration copies it only
    // while the person is identified, and a blank name is a warning.
    {"DeNomeResp", "MARIA RESPONSAVEL", Forma::Texto, "@select NM_RESP from RESPONSAVEIS", -1, true},
    {"DeDDD", "61", Forma::Digitos, "@select ED_DDD from RESPONSAVEIS", -1},
    {"DeTelefone", "33334444", Forma::Digitos, "@select ED_TELEFONE from RESPONSAVEIS", -1},
    {"DeRamal", "12", Forma::Digitos, "@select ED_RAMAL from RESPONSAVEIS", -1},
    {"DeFax", "33335555", Forma::Digitos, "@select ED_FAX from RESPONSAVEIS", -1},
    {"DeEmail", "maria@empresa.com.br", Forma::Texto, "@select ED_EMAIL from RESPONSAVEIS", -1},
};

const Campo kCamposBeneficiario[] = {
    {"DeCpfCnpjBenef", "11144477735", Forma::Cpf,
     "select NR_PF_PJ from BENEFICIARIOS where NR_PF_PJ in (select E_NR_PF_PJ from ZORV_ITENS)", -1},
    {"DeNomeBenef", "JOSE DA SILVA", Forma::Texto,
     "select NM_NM_EMPR from BENEFICIARIOS where char_length(NR_PF_PJ) = 9", 1},
};

const Campo kCamposItem[] = {
    kCamposBeneficiario[0],
    kCamposBeneficiario[1],
    {"DblcCodRet", "0561", Forma::Digitos, "select TRIB_TRIBU from ZORV_ITENS", -1},
};

const Campo kCamposRra[] = {
    {"edtCpfBeneficiario", "11144477735", Forma::Cpf, "select NR_PF_PJ from RRA_ITEM", -1},
    {"edtNomeBeneficiario", "JOSE DA SILVA", Forma::Texto,
     "select b.NM_NM_EMPR from BENEFICIARIOS b join RRA_ITEM r on r.NR_PF_PJ = b.NR_PF_PJ", 1},
    {"edtNaturezaRra", "SALARIOS ATRASADOS", Forma::Texto, "select NATUREZA from RRA_ITEM", -1},
    {"edtNrProcesso", "0001234", Forma::Texto, "select RRA_PROCESSO from RRA_ITEM", -1},
};

enum P { Informacoes, Beneficiarios, Item, Rra };
const Pagina kPaginas[] = {
    {"Informacoes", "TsInformacoes", true, kCamposInformacoes, int(std::size(kCamposInformacoes)), 100,
     "DblcResponsavel", "", "", "100,101", "",
     "DblcResponsavel,DeNomeResp,DeDDD,DeTelefone,DeRamal,DeFax,DeEmail"},
    {"Beneficiarios", "TsBeneficiariosZorv", false, kCamposBeneficiario, int(std::size(kCamposBeneficiario)),
     201, "", "", "BbPrior,BbAdd", "201", "", "DeCpfCnpjBenef,DeNomeBenef,DblcCodRet"},
    {"Item", "TsBeneficiariosZorv", false, kCamposItem, int(std::size(kCamposItem)), 201, "",
     "DgrRendimentosDeducoes,DgcCompensacao,DgsSubJudiceDeducoes,DgsRendimentosIsentos",
     "BbPrior,BbNext,BbFirst,BbLast,BbAdd", "201,202,203,204", "ZORV_ITENS,JUDICIAIS,ISENTOS",
     "DeCpfCnpjBenef,DeNomeBenef,DblcCodRet"},
    {"Rra", "tsRraDeclarante", false, kCamposRra, int(std::size(kCamposRra)), 150,
     "edtNIAdvogado,edtNomeAdvogado", "ZorvGridRra1",
     "btnAnteriorBeneficiarioAtivo,btnProximoBeneficiarioAtivo,btnIncluiBeneficiario,"
     "btnUltimoBeneficiarioAtivo",
     "150", "RRA_ITEM"},
};

// One of the names of a list ("," between).
QString umDe(std::mt19937_64& rng, const char* lista) {
    const QStringList l = QString::fromLatin1(lista).split(u',', Qt::SkipEmptyParts);
    return l.isEmpty() ? QString() : l.at(qsizetype(rng() % quint64(l.size())));
}

// The column suffix of a month grid's row, by its title ("Março" -> "MAR",
// "13º Salário" -> "13"); empty for the titles and the totals.
QString mesDaLinha(const TZorvCustomGrid* g, int linha) {
    static const char* const meses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    static const char* const sufixos[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                          "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    const QString titulo = g->GetTextoCelula(0, linha).trimmed();
    for (int m = 0; m < 12; ++m)
        if (titulo == QString::fromUtf8(meses[m]))
            return QString::fromLatin1(sufixos[m]);
    return titulo.startsWith(u'1') ? QStringLiteral("13") : QString();
}

// The whole number of a stored base, a CPF's 9 digits or a CNPJ's 12: its
// two check digits appended (a number stored whole stays as it is).
QString niCompletoDaBase(const QString& base) {
    return base.size() == 9 || base.size() == 12 ? base + TNiContribuinte::CalculaDigitosNi(base) : base;
}

QString comoGuardado(const QString& texto, Forma forma) {
    if (forma == Forma::Texto)
        return texto.simplified().toUpper();
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

using Tecla = TeclaSorteada;

// The letter after '&' in each title, lower case.
QString letras(const QStringList& titulos) {
    QString r;
    for (const QString& t : titulos)
        if (const qsizetype e = t.indexOf(u'&'); e >= 0 && e + 1 < t.size())
            r += t.at(e + 1).toLower();
    return r;
}

class SequenciasNosCampos : public FluxoEditorSemCopia, public ::testing::WithParamInterface<int> {
protected:
    const Pagina& pg() const { return kPaginas[GetParam()]; }

    // The sequence's seeds: ZORV_SEQUENCIAS="first:count" runs as many as asked.
    static std::pair<quint64, int> sementes() {
        const QString faixa = qEnvironmentVariable("ZORV_SEQUENCIAS");
        if (faixa.contains(u':'))
            return {faixa.section(u':', 0, 0).toULongLong(), faixa.section(u':', 1, 1).toInt()};
        return {1, 12};
    }

    // A beneficiary's item stored under the declarant.
    void gravaItem() {
        TZorv& z = m_form->Principal().GetDeclaracao();
        TColecaoZorvItem* itens = z.GetItens();
        itens->SetSomenteLeitura(false);
        TZorvItem i(&z, &z);
        i.IndicadorAnexo = QStringLiteral("0");
        i.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
        i.GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
        i.GetCodigoRetencao().Ano = QStringLiteral("2012");
        i.GetBeneficiario().AtribuiBase(QStringLiteral("100000001"));
        i.GetBeneficiario().Nome.SetTexto(QStringLiteral("ANA PESSOA"));
        i.GetTributaveis().GetRendimento(1).SetValor(1000 * TMonetario::Escala);
        i.GetTributaveis().GetImpostoRetido(1).SetValor(10 * TMonetario::Escala);
        i.SetModificado(true);
        itens->Grava(i);
    }

    // The program started again once its window was closed, the declaration
    // opened again, its page shown.
    void naPagina(std::mt19937_64& rng) {
        if (m_programaFechado) {
            m_form = std::make_unique<TZorv2013>();
            mostraForm();
            ativa();
            m_programaFechado = false;
        }
        if (!m_form->Principal().DeclaracaoAberta()) {
            naJanela(QStringLiteral("FoAbreDeclaracao"), [&](QDialog* w) { clicaBotao(w, "bbOK"); });
            m_form->Acao(Cmd::MiAbrir)->trigger();
            ASSERT_TRUE(m_form->Principal().DeclaracaoAberta());
            ativa();
        }
        vaiParaSecao(pg().secao);
        if (GetParam() != Informacoes && rng() % 2) {
            // A new item, or the stored one.
            const char* const botoes[] = {"BbLast", "BbPrior", "btnAnteriorBeneficiarioAtivo"};
            for (const char* b : botoes)
                if (auto* botao = controle<QAbstractButton>(m_form.get(), QString::fromLatin1(b));
                    botao && botao->isVisible() && botao->isEnabled()) {
                    clica(botao);
                    break;
                }
        }
        volta();
        ASSERT_EQ(m_form->Principal().PaginaAtiva(), QString::fromLatin1(pg().aba))
            << mensagens().join(u'|').toStdString();
    }

    // An RRA item of each kind, with two months' values.
    void gravaRra() {
        for (quint8 tipo : {1, 2}) {
            auto rra = TRraTipoFactory::CriaRra(&m_form->Principal().GetDeclaracao(), tipo);
            rra->Beneficiario.AtribuiNi(QStringLiteral("39053344705"));
            rra->Beneficiario.Nome.SetTexto(QStringLiteral("DANIEL DO RRA"));
            rra->Natureza.SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
            rra->Valores.GetRendimento(1).SetValor(1000 * TMonetario::Escala);
            rra->Valores.GetQtdeMeses(1).SetValor(2 * TMonetario::Escala);
            rra->Valores.GetRendimento(12).SetValor(300 * TMonetario::Escala);
            rra->Valores.GetQtdeMeses(12).SetValor(1 * TMonetario::Escala);
            TwkzRraDAO().IncluiAtualiza(*rra);
        }
    }

    // A field by name: an edit, or a combo's edit.
    QLineEdit* editDe(const QString& nome) const {
        QWidget* w = visivel(nome);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->lineEdit();
        return qobject_cast<QLineEdit*>(w);
    }
    const Campo* campoDe(const QWidget* w) const {
        if (!w)
            return nullptr;
        // A combo's edit is its combo's field.
        const QWidget* combo = qobject_cast<const QComboBox*>(w->parentWidget()) ? w->parentWidget() : w;
        for (int i = 0; i < pg().quantos; ++i)
            if (combo->objectName() == QString::fromLatin1(pg().campos[i].nome))
                return &pg().campos[i];
        return nullptr;
    }
    // The page's month grids shown.
    QList<TZorvCustomGrid*> gradesVisiveis() const {
        QList<TZorvCustomGrid*> r;
        for (const QString& n : QString::fromLatin1(pg().grades).split(u',', Qt::SkipEmptyParts))
            if (auto* g = qobject_cast<TZorvCustomGrid*>(visivel(n)); g && g->isVisible())
                r << g;
        return r;
    }
    // The grid holding the focus (its editor's included), or null.
    TZorvCustomGrid* gradeComFoco() const {
        QWidget* f = QApplication::focusWidget();
        for (TZorvCustomGrid* g : gradesVisiveis())
            if (f && (f == g || g->isAncestorOf(f)))
                return g;
        return nullptr;
    }
    // Every month column of the tables' rows, by table, key and column.
    std::map<QString, QString> meses() const {
        std::map<QString, QString> r;
        for (const QString& t : QString::fromLatin1(pg().tabelas).split(u',', Qt::SkipEmptyParts)) {
            QStringList colunas;
            for (const QVariantList& l :
                 linhas(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where "
                                       "RDB$RELATION_NAME = '%1' order by RDB$FIELD_POSITION")
                            .arg(t)))
                colunas << l.value(0).toString().trimmed();
            for (const QVariantList& l : linhas(QStringLiteral("select * from %1").arg(t)))
                for (qsizetype c = 1; c < l.size() && c < colunas.size(); ++c)
                    if (colunas[c].startsWith(u"VL_"))
                        r[t + u'.' + l.value(0).toString() + u'.' + colunas[c]] = l.value(c).toString();
        }
        return r;
    }
    // The page's field last typed into (the menu bar may hold the focus for it) and its text.
    void notaCampo() {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (e && campoDe(e) && e->window() == m_form.get() && e->isVisible())
            m_campo = e;
        m_textoCampo = m_campo ? m_campo->text() : QString();
    }

    // Every value the query reads, trimmed.
    QStringList valores(const QString& consulta) const {
        const bool catalogo = consulta.startsWith(u'@');
        const QList<QVariantList> l =
            catalogo ? linhasDoBanco(TServicoBancos::CaminhoCatalogo(), consulta.mid(1)) : linhas(consulta);
        QStringList r;
        for (const QVariantList& v : l)
            r << v.value(0).toString().trimmed();
        return r;
    }
    // The field's text is what the databases keep of it.
    bool guardado(const Campo& c, const QString& texto) const {
        const QString t = comoGuardado(texto, c.forma);
        for (const QString& consulta : QString::fromLatin1(c.consultas).split(u';')) {
            bool tem = false;
            for (const QString& v : valores(consulta)) {
                const QString g = c.forma == Forma::Cpf ? niCompletoDaBase(v) : comoGuardado(v, c.forma);
                tem = tem || g == t;
            }
            if (!tem)
                return false;
        }
        return true;
    }
    QString guardados(const Campo& c) const {
        QStringList r;
        for (const QString& consulta : QString::fromLatin1(c.consultas).split(u';'))
            r << u'[' + valores(consulta).join(u',') + u']';
        return r.join(u' ');
    }
    // A name stored blank or against its rules, said as the fault.
    QString nomeRecusadoGuardado() const {
        for (int i = 0; i < pg().quantos; ++i) {
            const Campo& c = pg().campos[i];
            if (c.tipoNome < 0)
                continue;
            for (const QString& consulta : QString::fromLatin1(c.consultas).split(u';'))
                for (const QString& v : valores(consulta))
                    if (TNomeContribuinte::CodigoNome(v, quint8(c.tipoNome), false) != Msg::SemErro)
                        return QStringLiteral("%1 stored as '%2' (%3)")
                            .arg(QString::fromLatin1(c.nome), v, consulta);
        }
        return {};
    }

    // A click: on a field or another control of the page, a month grid's
    // cell (its titles, months, totals and read-only cells alike), a node of
    // the tree, a button of the page.
    Tecla clique(std::mt19937_64& rng) {
        const int p = int(rng() % 10);
        const QList<TZorvCustomGrid*> grades = gradesVisiveis();
        if (p >= 4 && p < 7 && !grades.isEmpty()) {
            TZorvCustomGrid* g = grades.at(qsizetype(rng() % quint64(grades.size())));
            const int linha = int(rng() % quint64(g->RowCount()));
            return cliqueSorteado(Clique::Celula, g->objectName(), linha,
                                  int(rng() % quint64(g->ColCount())));
        }
        if (p == 7 && *pg().nos)
            return cliqueSorteado(Clique::No, umDe(rng, pg().nos));
        if (p >= 8 && *pg().botoes)
            return cliqueSorteado(Clique::Controle, umDe(rng, pg().botoes));
        QStringList nomes;
        for (int i = 0; i < pg().quantos; ++i)
            nomes << QString::fromLatin1(pg().campos[i].nome);
        nomes << QString::fromLatin1(pg().outros).split(u',', Qt::SkipEmptyParts);
        return cliqueSorteado(Clique::Controle, nomes.at(qsizetype(rng() % quint64(nomes.size()))));
    }

    Tecla sorteia(std::mt19937_64& rng) {
        const int q = int(rng() % 100);
        if (q < 18)
            return clique(rng);
        if (q < 22) {
            // A page's record key: previous, next, first, last, new.
            static const Qt::Key teclas[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                                             Qt::Key_Insert};
            return {teclas[rng() % std::size(teclas)], Qt::AltModifier};
        }
        const int p = int(rng() % 100);
        if (p < 14) {
            // The "Declaração" menu, or another of the bar's.
            const QChar letra = rng() % 2 || m_letrasMenus.size() < 2
                                    ? QChar(u'd')
                                    : m_letrasMenus.at(qsizetype(rng() % quint64(m_letrasMenus.size())));
            return {Qt::Key_unknown, Qt::AltModifier, {}, letra, false};
        }
        if (p < 24) {
            static const Qt::Key comandos[] = {Qt::Key_F, Qt::Key_N, Qt::Key_A};
            const int c = int(rng() % 4);
            if (c == 3)
                return {Qt::Key_unknown, {}, {}, {}, true};
            return {comandos[c], Qt::ControlModifier, {}, {}, false};
        }
        if (p < 29 && !m_letrasPaginas.isEmpty()) {
            const QChar c = m_letrasPaginas.at(qsizetype(rng() % quint64(m_letrasPaginas.size())));
            return {Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A')), Qt::AltModifier, {}, {}, false};
        }
        static const Qt::Key moves[] = {Qt::Key_Return, Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Up,
                                        Qt::Key_Down,   Qt::Key_Left,   Qt::Key_Right,   Qt::Key_Home,
                                        Qt::Key_End,    Qt::Key_Escape, Qt::Key_Delete,  Qt::Key_Backspace};
        const int tipo = int(rng() % 100);
        if (tipo < 45) {
            const Qt::Key k = moves[rng() % std::size(moves)];
            return {k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier, {}, {}, false};
        }
        if (tipo < 75) {
            const char c = char('0' + rng() % 10);
            return {Qt::Key(Qt::Key_0 + (c - '0')), Qt::NoModifier, QString(QLatin1Char(c)), {}, false};
        }
        const char c = char('A' + rng() % 26);
        return {Qt::Key(Qt::Key_A + (c - 'A')), Qt::NoModifier, QString(QLatin1Char(c)), {}, false};
    }

    // The user back in the window once a box is gone (offscreen, a box said
    // leaves no window active).
    void volta() {
        if (!m_programaFechado && QApplication::activeWindow() != m_form.get() &&
            !QApplication::activeModalWidget()) {
            QApplication::setActiveWindow(m_form.get());
            QCoreApplication::processEvents();
        }
    }

    // Sends the key where the focus is; a window it opens is closed unanswered.
    void envia(const Tecla& t) {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : m_form.get();
        QTimer fecha;
        fecha.setInterval(0);
        QObject::connect(&fecha, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        fecha.start();
        m_clicou = false;
        if (t.clique != Clique::Nenhum) {
            m_clicou = clicaSorteado(t);
        } else if (!t.menu.isNull()) {
            QTest::keyClick(alvo, Qt::Key(Qt::Key_A + (t.menu.toUpper().unicode() - 'A')), Qt::AltModifier);
            QCoreApplication::processEvents();
            if (QWidget* menu = QApplication::activePopupWidget())
                QTest::keyClick(menu, Qt::Key_Escape);
        } else if (t.caixa) {
            QCloseEvent ev;
            QApplication::sendEvent(m_form.get(), &ev);
            m_programaFechado = ev.isAccepted();
        } else if (!t.texto.isEmpty()) {
            QTest::keyClick(alvo, t.texto.at(0).toLatin1(), t.m);
        } else {
            QTest::keyClick(alvo, t.k, t.m);
        }
        for (int v = 0; v < 3; ++v)
            QCoreApplication::processEvents();
        fecha.stop();
        // A menu or list left open goes with Escape, as the user would close it.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        volta();
    }

    // One sequence; false (with the seed and the keys said) on a fault.
    bool sequencia(quint64 semente) {
        SCOPED_TRACE(::testing::Message() << "seed " << semente);
        std::mt19937_64 rng(semente);
        naPagina(rng);
        if (HasFatalFailure())
            return false;
        hooks().reset();
        m_campo = nullptr;
        m_escolhidas.clear();
        // Months typed by the sequence before and not stored (its way out
        // refused) are still the user's: stored now, they were his choice.
        if (!m_mesesPendentes)
            m_mesesEscolhidos.clear();
        m_mesesPendentes = false;
        const std::map<QString, QString> mesesAntes = meses();
        QStringList teclas;
        const auto falha = [&](const QString& o) {
            ADD_FAILURE() << pg().nome << " seed " << semente << ": " << o.toStdString()
                          << "\nkeys: " << teclas.join(u' ').toStdString()
                          << "\nmessages: " << mensagens().join(u'|').toStdString();
            return false;
        };
        // The first field clicked, a text typed over its own.
        const Campo& inicial = pg().campos[rng() % quint64(pg().quantos)];
        const char* const textos[] = {"", "12345678900", "ABC", "1A", "0", inicial.valido};
        const QString texto = QString::fromLatin1(textos[rng() % std::size(textos)]);
        teclas << QStringLiteral("%1: click %2, '%3' over its text")
                      .arg(m_form->Principal().PaginaAtiva(), QString::fromLatin1(inicial.nome), texto);
        if (QLineEdit* e = editDe(QString::fromLatin1(inicial.nome)); e && e->isVisible() && e->isEnabled()) {
            clica(e);
            volta();
            if (QApplication::focusWidget() == e) {
                e->selectAll();
                if (texto.isEmpty())
                    QTest::keyClick(e, Qt::Key_Delete);
                else
                    digitaNoFoco(texto);
            }
        }
        volta();
        notaEscolhas(nullptr, false);
        const int n = 20 + int(rng() % 21);
        QPointer<QLineEdit> recusado;
        QString textoRecusado;
        for (int i = 0; i < n; ++i) {
            const Tecla t = sorteia(rng);
            teclas << descreveTecla(t);
            hooks().answers = {rng() % 2 ? UiHooks::ResultYes : UiHooks::ResultNo,
                               rng() % 2 ? UiHooks::ResultYes : UiHooks::ResultNo};
            notaCampo();
            const QPointer<QLineEdit> campo = m_campo;
            const QString digitado = m_textoCampo;
            const bool noCampoAntes = campo && QApplication::focusWidget() == campo;
            const bool sobreRecusado = recusado && recusado == campo && digitado == textoRecusado;
            const qsizetype ditas = hooks().messages.size();
            // Where each grid's cursor stood.
            std::map<TZorvCustomGrid*, QPoint> cursores;
            for (TZorvCustomGrid* g : gradesVisiveis())
                cursores[g] = QPoint(g->Col(), g->Row());
            envia(t);
            hooks().answers.clear();
            const bool disse = hooks().messages.size() > ditas;
            bool perguntou = false, recusou = false;
            for (qsizetype m = ditas; m < hooks().messages.size(); ++m) {
                perguntou = perguntou || hooks().messages[m].text.endsWith(u'?');
                recusou = recusou || recusa(hooks().messages[m]);
            }
            traco(semente, teclas.last());
            const bool aberta = !m_programaFechado && m_form->Principal().DeclaracaoAberta();
            // Typing, or the user's own undo: what the field held is his to change.
            const bool digitacao =
                !t.texto.isEmpty() || t.k == Qt::Key_Delete || t.k == Qt::Key_Backspace ||
                t.k == Qt::Key_Escape ||
                (t.clique == Clique::Controle && t.alvo.contains(QStringLiteral("Desfaz")));
            if (!aberta || m_form->Principal().PaginaAtiva() != QString::fromLatin1(pg().aba)) {
                const QString onde = campo ? campo->objectName() : QString();
                const QString saida =
                    aberta ? QStringLiteral("the page changed") : QStringLiteral("the declaration closed");
                // A text refused stays refused until corrected or given up.
                if (sobreRecusado && !perguntou)
                    return falha(
                        QStringLiteral("%1 over '%2' refused in %3 (%4)")
                            .arg(saida, textoRecusado, onde,
                                 disse ? QStringLiteral("after a word") : QStringLiteral("without a word")));
                if (const Campo* c = campoDe(campo);
                    c && !disse && !comoGuardado(digitado, c->forma).isEmpty() && !guardado(*c, digitado))
                    return falha(QStringLiteral("%1 and dropped '%2' typed in %3 without a word (stored: %4)")
                                     .arg(saida, digitado, onde, guardados(*c)));
                break;
            }
            // (The same text shown another way, a CPF with its mask, is the same.)
            const Campo* doCampo = campoDe(campo);
            const bool outroTexto = campo && (doCampo ? comoGuardado(campo->text(), doCampo->forma) !=
                                                            comoGuardado(textoRecusado, doCampo->forma)
                                                      : campo->text() != textoRecusado);
            if (sobreRecusado && !digitacao && !perguntou && outroTexto)
                return falha(QStringLiteral("'%1' refused in %2 was dropped (it shows '%3')")
                                 .arg(textoRecusado, campo->objectName(), campo->text()));
            if (QWidget* f = QApplication::focusWidget(); f && f->window() == m_form.get() && !f->isVisible())
                return falha(QStringLiteral("the focus is on %1, which is not shown").arg(f->objectName()));
            // A click on a field is where the next typing lands (a refusal
            // keeps the user in the field refused).
            const bool botao =
                QString::fromLatin1(pg().botoes).split(u',', Qt::SkipEmptyParts).contains(t.alvo);
            if (m_clicou && !disse && t.clique == Clique::Controle && !botao) {
                QWidget* w = visivel(t.alvo);
                QWidget* f = QApplication::focusWidget();
                const bool la = w && f && (f == w || w->isAncestorOf(f));
                if (w && w->isVisible() && w->isEnabled() && !la && !primeiroVazio(f) &&
                    !antesNaOrdem(f, t.alvo))
                    return falha(QStringLiteral("the click on %1 left the focus on %2")
                                     .arg(t.alvo, f ? f->objectName() : QStringLiteral("(none)")));
            }
            // A month grid types only into a cell chosen.
            if (const QString r = confereGrades(t, cursores, disse); !r.isEmpty())
                return falha(r);
            // The field's text refused by a way out (no question) and kept with the focus.
            if (recusado && recusado->text() != textoRecusado)
                recusado = nullptr;
            const bool saidaDoCampo = t.caixa || t.clique != Clique::Nenhum || t.k == Qt::Key_Return ||
                                      t.k == Qt::Key_Tab || t.k == Qt::Key_Backtab ||
                                      (t.m & (Qt::ControlModifier | Qt::AltModifier));
            const Campo* c = campoDe(campo);
            const bool vazioRetem = pg().vazioRetem && !(c && c->vazioAvisado);
            if (saidaDoCampo && noCampoAntes && recusou && (vazioRetem || !digitado.isEmpty()) &&
                !perguntou && QApplication::focusWidget() == campo && campo->text() == digitado) {
                recusado = campo;
                textoRecusado = digitado;
            }
        }
        if (const QString r = nomeRecusadoGuardado(); !r.isEmpty())
            return falha(r);
        // The page left, what was typed stored: the months the database
        // changed are months the user chose.
        if (!*pg().tabelas || m_programaFechado || !m_form->Principal().DeclaracaoAberta())
            return true;
        hooks().answers = {UiHooks::ResultYes, UiHooks::ResultYes};
        clicaNoNo(pg().secao == 100 ? 201 : 100);
        volta();
        hooks().answers.clear();
        m_mesesPendentes = !m_programaFechado && m_form->Principal().DeclaracaoAberta() &&
                           m_form->Principal().PaginaAtiva() == QString::fromLatin1(pg().aba);
        traco(semente, QStringLiteral("(page left) ") + mensagens().join(u'|'));
        for (const auto& [coluna, valor] : meses()) {
            const auto a = mesesAntes.find(coluna);
            const QString mes = coluna.section(u'_', -1);
            static const QStringList sufixos = {
                QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
                QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
                QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ"),
                QStringLiteral("13")};
            if (a == mesesAntes.end() || a->second == valor || !sufixos.contains(mes) ||
                valor.toDouble() == 0)
                continue;
            if (!m_mesesEscolhidos.count(mes))
                return falha(QStringLiteral("%1 went from %2 to %3, a month never chosen")
                                 .arg(coluna, a->second, valor));
        }
        return true;
    }

    // A field of the order rule (the first empty of the identification), where
    // a click elsewhere is sent.
    bool primeiroVazio(const QWidget* f) const {
        if (!f)
            return false;
        for (const QString& nome : QString::fromLatin1(pg().ordem).split(u',', Qt::SkipEmptyParts)) {
            QLineEdit* e = editDe(nome);
            if (e && e->text().trimmed().isEmpty())
                return f == e || f == e->parentWidget();
        }
        return false;
    }

    // A field of the identification before the one clicked: the order rule
    // (number, name, code) sends a click there while an earlier one is not
    // right yet.
    bool antesNaOrdem(const QWidget* f, const QString& alvo) const {
        const QStringList ordem = QString::fromLatin1(pg().ordem).split(u',', Qt::SkipEmptyParts);
        const qsizetype destino = ordem.indexOf(alvo);
        for (qsizetype i = 0; f && i < ordem.size(); ++i) {
            QLineEdit* e = editDe(ordem[i]);
            if (e && (f == e || f == e->parentWidget()))
                return destino < 0 || i < destino;
        }
        return false;
    }

    // The cells the user chose in the month grids: one clicked, one the keys
    // or the page's moves put the cursor on. A click anywhere else in a grid
    // chooses none.
    void notaEscolhas(const Tecla* t, bool disse) {
        for (TZorvCustomGrid* g : gradesVisiveis()) {
            const QPoint atual(g->Col(), g->Row());
            const bool foco = gradeComFoco() == g;
            QPoint escolhida = m_escolhidas.count(g) ? m_escolhidas[g] : QPoint(-1, -1);
            if (t && t->clique == Clique::Celula && m_clicou && t->alvo == g->objectName()) {
                // Landed (a warning said on the way lets it), or, without a
                // refusal to keep the cell before, none chosen.
                if (foco && atual == QPoint(t->coluna, t->linha))
                    escolhida = atual;
                else if (!disse)
                    escolhida = QPoint(-1, -1);
            } else if (foco) {
                escolhida = atual;
            }
            m_escolhidas[g] = escolhida;
            if (escolhida.y() >= 0)
                m_mesesEscolhidos.insert(mesDaLinha(g, escolhida.y()));
        }
    }

    // No cell opened for typing by a character typed unless chosen; the
    // choices noted after the key.
    QString confereGrades(const Tecla& t, const std::map<TZorvCustomGrid*, QPoint>& cursores, bool disse) {
        const bool tecla = t.clique == Clique::Nenhum && t.menu.isNull() && !t.caixa;
        const bool caractere = tecla && !t.texto.isEmpty();
        for (TZorvCustomGrid* g : gradesVisiveis()) {
            const auto c = cursores.find(g);
            const QPoint atual(g->Col(), g->Row());
            if (!caractere || c == cursores.end() || c->second != atual || !g->EditorAberto())
                continue;
            const QPoint escolhida = m_escolhidas.count(g) ? m_escolhidas[g] : QPoint(-1, -1);
            if (atual != escolhida)
                return QStringLiteral(
                           "'%1' typed went into %2's cell (%3,%4) (%5), which the user did not choose")
                    .arg(t.texto, g->objectName())
                    .arg(atual.y())
                    .arg(atual.x())
                    .arg(g->GetTextoCelula(0, atual.y()));
        }
        // A character that moved the cursor (the second decimal) chose the cell it went to.
        if (caractere) {
            for (TZorvCustomGrid* g : gradesVisiveis()) {
                const auto c = cursores.find(g);
                if (c != cursores.end() && c->second != QPoint(g->Col(), g->Row()) && gradeComFoco() == g)
                    m_escolhidas[g] = QPoint(g->Col(), g->Row());
            }
            return {};
        }
        notaEscolhas(&t, disse);
        return {};
    }

    // ZORV_TRACO=<seed>: where the focus is and what the fields hold after each key of that seed.
    void traco(quint64 semente, const QString& tecla) const {
        if (qEnvironmentVariableIntValue("ZORV_TRACO") != int(semente))
            return;
        QWidget* fw = QApplication::focusWidget();
        std::cerr << "TRACE " << tecla.toStdString()
                  << " focus=" << (fw ? fw->metaObject()->className() : "-") << "/"
                  << (fw ? fw->objectName().toStdString() : "") << " active="
                  << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                                   : "-")
                  << " page="
                  << (m_programaFechado ? std::string("(closed)")
                                        : m_form->Principal().PaginaAtiva().toStdString());
        for (int i = 0; !m_programaFechado && i < pg().quantos; ++i)
            if (QLineEdit* e = editDe(QString::fromLatin1(pg().campos[i].nome)))
                std::cerr << " " << pg().campos[i].nome << "='" << e->text().toStdString() << "'";
        for (TZorvCustomGrid* g : m_programaFechado ? QList<TZorvCustomGrid*>() : gradesVisiveis()) {
            const QPoint e = m_escolhidas.count(g) ? m_escolhidas.at(g) : QPoint(-1, -1);
            std::cerr << " " << g->objectName().toStdString() << "=(" << g->Row() << "," << g->Col()
                      << (g->EditorAberto() ? ",open" : "") << " chosen " << e.y() << "," << e.x() << ")";
        }
        if (auto* r = controle<QComboBox>(m_form.get(), QStringLiteral("DblcResponsavel"));
            r && !m_programaFechado)
            std::cerr << " DblcResponsavel='" << r->currentText().toStdString() << "'";
        std::cerr << " msgs=" << hooks().messages.size() << std::endl;
    }

    bool m_programaFechado = false;
    bool m_clicou = false;
    std::map<TZorvCustomGrid*, QPoint> m_escolhidas;
    std::set<QString> m_mesesEscolhidos;
    bool m_mesesPendentes = false;
    QPointer<QLineEdit> m_campo;
    QString m_textoCampo;
    QString m_letrasPaginas;
    QString m_letrasMenus;
};

TEST_P(SequenciasNosCampos, NenhumaRecusaPassadaSemAviso) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam() == Informacoes) {
        escolheResponsavel();
    } else {
        if (GetParam() == Rra)
            gravaRra();
        else
            gravaItem();
        reabre();
    }
    ASSERT_FALSE(HasFatalFailure());
    QStringList titulos;
    if (auto* paginas = controle<QTabWidget>(m_form.get(), QStringLiteral("PgDeclaracao")))
        for (int i = 0; i < paginas->count(); ++i)
            titulos << paginas->tabText(i);
    m_letrasPaginas = letras(titulos);
    // The bar's menus whose letter no page takes.
    titulos.clear();
    if (auto* barra = controle<QMenuBar>(m_form.get(), QStringLiteral("ActionMainMenuBar1")))
        for (const QAction* a : barra->actions())
            titulos << a->text();
    for (QChar c : letras(titulos))
        if (!m_letrasPaginas.contains(c))
            m_letrasMenus += c;
    ASSERT_TRUE(m_letrasMenus.contains(u'd')) << m_letrasMenus.toStdString();

    // A box said takes the activation from the window, as on the screen.
    CaixaQueTiraOFoco caixa;
    installUiHooks(&caixa);
    const auto [primeira, quantas] = sementes();
    int corridas = 0;
    // ZORV_SEQUENCIAS_SEGUE: past a failing seed on to the next, to find them all.
    const bool segue = qEnvironmentVariableIsSet("ZORV_SEQUENCIAS_SEGUE");
    for (quint64 s = primeira; s < primeira + quint64(quantas); ++s) {
        if (!sequencia(s) || HasFatalFailure()) {
            if (segue && !HasFatalFailure())
                continue;
            break;
        }
        ++corridas;
    }
    installUiHooks(&hooks());
    std::cout << "sequencias|" << pg().nome << "|" << corridas << "|" << quantas << std::endl;
    EXPECT_EQ(corridas, quantas);
}

INSTANTIATE_TEST_SUITE_P(Sementes, SequenciasNosCampos,
                         ::testing::Values(Informacoes, Beneficiarios, Item, Rra),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(kPaginas[i.param].nome);
                         });

} // namespace local_SequenciasDosCamposTest
using namespace local_SequenciasDosCamposTest;
} // namespace zorv::test
