// The header row's description against everything that must follow it: the
// schemas' columns and procedure inputs, the layout's fields, the declarant
// page's edits and the classes that still name the columns by hand. One
// failure lists every place that disagrees, so a column added to the
// description shows all that remains to be done.

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include "leiaute/TTabelaCampos.h"
#include "model/TEmail.h"
#include "model/CabecalhoDeclaracao.h"

namespace local_CabecalhoDeclaracaoTest {

using namespace zorv;
using namespace zorv::cabecalho;

// What the schema's text says of one column or input. `tamanho` stays 0 for a type written without
// a length, such as DATE or SMALLINT, so it means something only for text types.
struct Declarada {
    QString tipo; // CHAR, VARCHAR, SMALLINT...
    int tamanho = 0;
};
using Declaradas = QHash<QString, Declarada>;

// A file that can't be opened reads as an empty string instead of stopping the test; the checks
// that use the text then report what they could not find in it.
QString le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The columns of a CREATE TABLE or the inputs of a CREATE PROCEDURE: the
// lines "NAME TYPE[(n)]" from its opening up to the line that closes the list.
Declaradas declaradas(const QString& sql, const QString& abertura) {
    // An empty result means that the opening wasn't found, or that nothing under it had the
    // expected shape; confere reports either as a list not found.
    Declaradas out;
    const qsizetype inicio = sql.indexOf(abertura);
    if (inicio < 0)
        return out;
    // The name and the type must follow an indent, in capitals, with underscores allowed in the
    // name alone. "    ANO CHAR(4) NOT NULL," gives ANO, CHAR and 4; without the parentheses the
    // third capture is empty and toInt() makes it 0.
    static const QRegularExpression kLinha(QStringLiteral("^\\s+([A-Z_]+)\\s+([A-Z]+)(?:\\((\\d+)\\))?"));
    const QStringList linhas = sql.mid(inicio + abertura.size()).split(u'\n');
    for (const QString& linha : linhas) {
        // Only a parenthesis in the first column closes the list. An indented one doesn't, so the
        // schema's layout matters here: without this stop the columns of the following tables
        // would be taken in as well.
        if (linha.startsWith(u')'))
            break;
        const auto m = kLinha.match(linha);
        // "    CONSTRAINT PK_X PRIMARY KEY" also fits the pattern, as a column named CONSTRAINT of
        // type PK, and would be reported as undescribed if it weren't dropped here.
        if (m.hasMatch() && m.captured(1) != u"CONSTRAINT")
            out.insert(m.captured(1), {m.captured(2), m.captured(3).toInt()});
    }
    return out;
}

// Each kind accepts more than one SQL type, since the description fixes the kind of value and not
// its exact storage. The switch has no default; a value outside the cases matches no type.
bool doTipo(Tipo tipo, const QString& declarado) {
    switch (tipo) {
    case Tipo::Texto:
        return declarado == u"CHAR" || declarado == u"VARCHAR";
    case Tipo::Numero:
        return declarado == u"SMALLINT" || declarado == u"INTEGER";
    case Tipo::Data:
        return declarado == u"DATE" || declarado == u"TIMESTAMP";
    }
    return false;
}

// What one list of the schema must hold: the description's columns for it,
// of their kind and declared length, and nothing undescribed.
void confere(QStringList& falta, const QString& onde, const Declaradas& lista,
             const QHash<QString, const Coluna*>& esperadas) {
    // One line for the whole list; going on would add a "falta" for each expected column and hide
    // the real cause.
    if (lista.isEmpty()) {
        falta << onde + QStringLiteral(": não encontrado");
        return;
    }
    // First direction: each described column must be declared. A wrong type is reported alone, as
    // its length would say nothing more, and lengths are compared for text only because the other
    // types declare none.
    for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it) {
        const Coluna& c = *it.value();
        const auto achada = lista.constFind(it.key());
        if (achada == lista.cend()) {
            falta << onde + QStringLiteral(": falta ") + it.key();
            continue;
        }
        if (!doTipo(c.tipo, achada->tipo))
            falta << onde + QStringLiteral(": %1 é %2").arg(it.key(), achada->tipo);
        else if (c.tipo == Tipo::Texto && achada->tamanho != c.tamanhoColuna)
            falta << onde + QStringLiteral(": %1 tem %2 caracteres, a descrição %3")
                                .arg(it.key())
                                .arg(achada->tamanho)
                                .arg(c.tamanhoColuna);
    }
    // Second direction: whatever the schema declares must be described, so a column added to the
    // schema alone fails too.
    for (auto it = lista.cbegin(); it != lista.cend(); ++it)
        if (!esperadas.contains(it.key()))
            falta << onde + QStringLiteral(": %1 não está na descrição").arg(it.key());
}

// With `responsaveis` set, `lugar` is ignored: the columns are those with a name for that table,
// and that name is the key. Otherwise one shared bit with `lugar` is enough. The values point into
// Colunas(), so its elements must outlive the returned hash.
QHash<QString, const Coluna*> porNome(unsigned lugar, bool responsaveis = false) {
    QHash<QString, const Coluna*> out;
    for (const Coluna& c : Colunas()) {
        if (responsaveis ? c.responsaveis != nullptr : (c.lugares & lugar) != 0)
            out.insert(QString::fromLatin1(responsaveis ? c.responsaveis : c.nome), &c);
    }
    return out;
}

// Ties the record names written in the description to the layout's enumerators. A record used
// there but absent here makes campoDoLeiaute return null, which the test reports as a missing
// field.
const std::pair<const char*, TTipoRegistro> kRegistros[] = {{"ZORV", TTipoRegistro::RZORV},
                                                            {"RESPO", TTipoRegistro::RESPO},
                                                            {"DECPF", TTipoRegistro::DECPF},
                                                            {"DECPJ", TTipoRegistro::DECPJ}};

// Names are compared byte by byte, so the description and the layout must spell a field alike,
// accents and encoding included. The result points into the layout's table and is null when the
// record or the field is unknown.
const TDefinicaoCampo* campoDoLeiaute(const Coluna& c) {
    for (const auto& [nome, tipo] : kRegistros) {
        if (qstrcmp(nome, c.registro) != 0)
            continue;
        for (const TDefinicaoCampo& d : TTabelaCampos::Campos(3, tipo))
            if (qstrcmp(d.nome, c.campo) == 0)
                return &d;
    }
    return nullptr;
}

// The classes that name the header's columns by hand.
struct Lugares {
    // A single flag, not a combination: the test compares it with Responsaveis by equality to
    // choose which of the column's names to look for.
    unsigned lugar;
    const char* arquivo;
};
// Paths are relative to ZORV_SOURCE_DIR. A class that is moved or renamed must be changed here
// too, or it is reported as not found.
const Lugares kLugares[] = {
    {Colecao, "src/persistence/TColecaoZorv.cpp"},
    {Responsaveis, "src/persistence/TConsultaResponsaveis.cpp"},
    {Encontrado, "src/persistence/TLeituraBancoEncontrado.cpp"},
    {Restauracao, "src/shell/TRestauracaoCopia.cpp"},
    {Importacao, "src/import/stores/TRegistroZorv.cpp"},
    {Gravacao, "src/submission/TfoGravacao.cpp"},
};

// Underscore counts as a word character, so a search for NOME isn't satisfied by NOME_RESP. The
// name goes into the pattern unescaped and must therefore hold only letters, digits and
// underscores.
bool nomeia(const QString& texto, const QString& nome) {
    return texto.contains(QRegularExpression(QStringLiteral("\\b") + nome + QStringLiteral("\\b")));
}

} // namespace local_CabecalhoDeclaracaoTest
using namespace local_CabecalhoDeclaracaoTest;

TEST(CabecalhoDeclaracao, CadaLugarSegueADescricao) {
    QStringList falta;

    // The schemas: the file's and the catalogue's tables and procedure inputs.
    const QString modelo = le(QStringLiteral(":/schema/template.sql"));
    // The ":/" paths are Qt resources built into the test program, while the page and the classes
    // further down are read from the source tree, which must be present when the test runs.
    const QString catalogo = le(QStringLiteral(":/schema/catalogue.sql"));
    const QString tabela = QStringLiteral("CREATE TABLE ZORVS (");
    const QString entradas = QStringLiteral("CREATE PROCEDURE INCLUI_ATU_ZORV (");
    // All bits set selects each column that has at least one place, since the file's own table
    // must hold them all.
    confere(falta, QStringLiteral("schema/template.sql ZORVS"), declaradas(modelo, tabela), porNome(~0u));
    confere(falta, QStringLiteral("schema/template.sql INCLUI_ATU_ZORV"), declaradas(modelo, entradas),
            porNome(EntradaDeclaracao));
    confere(falta, QStringLiteral("schema/catalogue.sql ZORVS"), declaradas(catalogo, tabela),
            porNome(TabelaCatalogo));
    confere(falta, QStringLiteral("schema/catalogue.sql RESPONSAVEIS"),
            declaradas(catalogo, QStringLiteral("CREATE TABLE RESPONSAVEIS (")), porNome(0, true));
    confere(falta, QStringLiteral("schema/catalogue.sql INCLUI_ATU_ZORV"), declaradas(catalogo, entradas),
            porNome(EntradaCatalogo));

    // The layout: the field, its length, and a column that holds it.
    const QString pagina = le(QStringLiteral(ZORV_SOURCE_DIR "/src/editor/ui/TFrInformacoesZorv.ui"));
    const QString edicoes = le(QStringLiteral(ZORV_SOURCE_DIR "/src/editor/ui/TFrInformacoesZorv.cpp"));
    // Field codes seen so far; a code met a second time is reported under the later column's name.
    QSet<int> codigos;
    for (const Coluna& c : Colunas()) {
        const QString nome = QString::fromLatin1(c.nome);
        if (c.registro) {
            const TDefinicaoCampo* d = campoDoLeiaute(c);
            if (!d)
                falta << QStringLiteral("src/leiaute/TTabelaCampos.cpp: falta %1 em %2 (%3)")
                             .arg(QString::fromUtf8(c.campo), QString::fromLatin1(c.registro), nome);
            else if (d->tamanhoMaximo != c.tamanho)
                falta << QStringLiteral("src/leiaute/TTabelaCampos.cpp: %1 tem %2, a descrição %3 (%4)")
                             .arg(QString::fromUtf8(c.campo))
                             .arg(d->tamanhoMaximo)
                             .arg(c.tamanho)
                             .arg(nome);
            // The column may be wider than the layout's field but not narrower, except that an
            // `ni` column may be two characters shorter: for a field of 14 it passes with 12 and
            // is reported with 11.
            if (c.tipo == Tipo::Texto && c.tamanhoColuna < c.tamanho - (c.ni ? 2 : 0))
                falta << QStringLiteral("descrição: %1 guarda %2 caracteres, o leiaute dá %3")
                             .arg(nome)
                             .arg(c.tamanhoColuna)
                             .arg(c.tamanho);
        }
        // The one value of the model that holds its length itself.
        if (c.contato == Contato::Email && c.tamanho != TEmail::TamanhoMaximo)
            falta << QStringLiteral("src/model/TEmail.h: TamanhoMaximo %1, a descrição %2")
                         .arg(TEmail::TamanhoMaximo)
                         .arg(c.tamanho);
        // The page: the edit in the form and in its table of edits.
        if (c.controle) {
            const QString controle = QString::fromLatin1(c.controle);
            // The quotes around the name keep a longer control name from passing for this one.
            if (!pagina.contains(QStringLiteral("name=\"%1\"").arg(controle)))
                falta << QStringLiteral("src/editor/ui/TFrInformacoesZorv.ui: falta %1 (%2)")
                             .arg(controle, nome);
            // Matches the exact spelling of an entry in the table of edits, brace and comma
            // included, so a space after the brace would make the edit count as absent.
            if (!edicoes.contains(QStringLiteral("{m_ui->%1,").arg(controle)))
                falta << QStringLiteral(
                             "src/editor/ui/TFrInformacoesZorv.cpp: %1 fora da tabela de edições (%2)")
                             .arg(controle, nome);
            if (!c.registro)
                falta << QStringLiteral("descrição: %1 sem campo do leiaute para o tamanho").arg(controle);
        }
        // Obj::Nenhum marks a column without a code and may repeat freely.
        if (c.codigo != Obj::Nenhum) {
            if (codigos.contains(int(c.codigo)))
                falta << QStringLiteral("descrição: %1 repete um código de campo").arg(nome);
            codigos.insert(int(c.codigo));
        }
    }

    // What is still written by hand.
    for (const Lugares& l : kLugares) {
        const QString arquivo = QString::fromLatin1(l.arquivo);
        const QString texto = le(QStringLiteral(ZORV_SOURCE_DIR "/") + arquivo);
        if (texto.isEmpty()) {
            falta << arquivo + QStringLiteral(": não encontrado");
            continue;
        }
        for (const Coluna& c : Colunas()) {
            // A column is sought only in the classes whose flag it carries; one with the
            // Responsaveis flag needs its `responsaveis` name filled in, as that is what is looked
            // for there.
            if (!(c.lugares & l.lugar))
                continue;
            const QString nome = QString::fromLatin1(l.lugar == Responsaveis ? c.responsaveis : c.nome);
            if (!nomeia(texto, nome))
                falta << arquivo + QStringLiteral(": não lê nem grava ") + nome;
        }
    }

    // The only expectation of the test: the steps above just add to `falta`, so one run shows each
    // disagreement on its own line.
    EXPECT_TRUE(falta.isEmpty()) << falta.join(u'\n').toStdString();
}
