/*
 * Finds written declaration files in a folder and serves them as the rows of a checkable table. A
 * search clears the rows, walks the folder, reads the header of each candidate, sorts what it kept
 * and then composes the message for the user. The selection is a list of row indexes into
 * m_linhas, so both are cleared together when a search starts. Marking through the view goes from
 * setData to Seleciona, which reports the changed row to the views and the changed selection to
 * other listeners.
 */
#include "submission/TPesquisaDeclaracoes.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "model/CodecNi.h"
#include "model/Util.h"
#include "platform/files/Folders.h"

namespace zorv {

namespace {

// Compares the paths as text once they are absolute and cleaned, so "/a/b/../c" equals "/a/c".
// Symbolic links are not resolved, and a difference in letter case makes the folders differ.
bool mesmaPasta(const QString& a, const QString& b) {
    return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

} // namespace

QString TDeclaracaoGravada::CpfCnpj() const {
    // Nine or twelve characters are a base still without its check digits, so these are added
    // before masking; a number of another length goes to the mask as it stands.
    const QString ni = NrPfPj.size() == 9 || NrPfPj.size() == 12 ? codecni::ComDigitos(NrPfPj) : NrPfPj;
    return codecni::Mascara(ni);
}

QString TDeclaracaoGravada::CaminhoCompleto() const {
    return QDir(folders::withoutTrailingSeparator(Caminho)).filePath(NomeArquivo);
}

TPesquisaDeclaracoes::TPesquisaDeclaracoes(QObject* pai) : QAbstractTableModel(pai) {}

QString TPesquisaDeclaracoes::ArquivoGeradas() {
    return QDir(folders::dataFolder()).filePath(QStringLiteral("Geradas.xml"));
}

// Checks only the shape of the name: "ABCDEFGHIJK-zorv-2013-2012-x-y.dec" passes, as neither the
// leading characters nor the four after "2013-" need be digits. The extension is free here, so
// PesquisaPasta tests it separately.
bool TPesquisaDeclaracoes::NomeValido(const QString& nome) {
    // At least eleven characters, "-ZORV-2013-", four, then two more dash-separated parts and an extension.
    static const QRegularExpression regra(QStringLiteral("^.{11,}-ZORV-2013-.{4}-.*-.*\\..*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return regra.match(nome).hasMatch();
}

void TPesquisaDeclaracoes::Pesquisa() {
    // The reset must enclose every change to m_linhas, the sort included; otherwise a view could
    // ask for a row that has gone or moved.
    beginResetModel();
    m_linhas.clear();
    m_selecao.clear();
    // The rows are already cleared, so this writes a list with no entries, and the rows of an
    // earlier search do not stay in the file while this one runs.
    GravaGeradas();
    // The default is stored in the public field, so the caller can read which folder was searched
    // and later searches start from it.
    if (Pasta.isEmpty())
        Pasta = folders::savedDeclarationsFolder();
    // Subfolders are searched only when the folder is the standard one, even if it was typed in
    // another spelling that cleans to the same path.
    const bool padrao = mesmaPasta(Pasta, folders::savedDeclarationsFolder());
    PesquisaPasta(folders::withoutTrailingSeparator(Pasta), padrao);
    // The order is by person or company, then number, then last write, oldest first. The first two
    // compare as text, and rows equal in all three stay in the order they were found.
    std::stable_sort(m_linhas.begin(), m_linhas.end(),
                     [](const TDeclaracaoGravada& a, const TDeclaracaoGravada& b) {
                         if (a.InPfPj != b.InPfPj)
                             return a.InPfPj < b.InPfPj;
                         if (a.NrPfPj != b.NrPfPj)
                             return a.NrPfPj < b.NrPfPj;
                         return a.DataGera < b.DataGera;
                     });
    endResetModel();
    GravaGeradas();

    const bool vazia = m_linhas.empty();
    switch (ModoPesquisa) {
    case Transmitidas:
        m_mensagem =
            vazia
                ? QStringLiteral("O sistema não encontrou no local informado nenhuma declaração transmitida.")
                : QStringLiteral("O sistema encontrou no local informado as seguintes declarações já "
                                 "transmitidas. Selecione as declarações para as quais deseja imprimir o "
                                 "recibo.");
        break;
    case Todas:
        m_mensagem =
            vazia
                ? QStringLiteral("O sistema não encontrou nenhuma declaração gravada para entrega à QXA.")
                : QStringLiteral("O sistema encontrou as seguintes declarações gravadas para entrega à QXA.");
        break;
    // Also covers NaoTransmitidas and values outside the enum, as ModoPesquisa is a plain int. It
    // chooses only the text; the rows depend on SomenteComRecibo.
    default:
        m_mensagem =
            vazia ? QStringLiteral("O sistema não encontrou no local informado declaração gravada para "
                                   "entrega à QXA e ainda não transmitida.")
                  : QStringLiteral("O sistema encontrou no local informado as seguintes declarações já "
                                   "gravadas para entrega à QXA e ainda não transmitidas. Selecione as "
                                   "declarações que deseja transmitir.");
        break;
    }
    // Sent even when nothing was marked before. It comes last, so a listener that reads Mensagem
    // or Linhas gets the results of this search.
    Q_EMIT SelecaoAlterada();
}

void TPesquisaDeclaracoes::PesquisaPasta(const QString& pasta, bool recursiva) {
    const QDir dir(pasta);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString nome = info.fileName();
        if (!NomeValido(nome) || info.suffix().toUpper() != QStringLiteral("DEC"))
            continue;
        // Upper case lets ".dec" be found too, and the test above ensures that indexOf finds it.
        // The stem is then no longer spelled as on disk, hence the case-insensitive search for the
        // receipt: "...-x-y.dec" looks for "...-X-Y.REC".
        const QString maiusculo = nome.toUpper();
        const QString tronco = maiusculo.left(maiusculo.indexOf(QStringLiteral(".DEC")));
        const bool temRecibo =
            !folders::findCaseInsensitive(pasta, tronco + QStringLiteral(".REC")).isEmpty();
        // Decided before the header is read, so files on the wrong side of the filter are not
        // opened for it.
        if (temRecibo != SomenteComRecibo)
            continue;
        TCabecalhoDeclaracao cabecalho;
        QString resultado;
        // Both the return value and the text "OK" are required; a file that fails either is left
        // out without a message.
        if (!LeCabecalhoDeclaracao(cabecalho, info.filePath(), resultado) ||
            resultado != QStringLiteral("OK"))
            continue;
        TDeclaracaoGravada d;
        d.Caminho = pasta;
        d.NomeArquivo = nome;
        // Taken from the file system, not from the declaration's contents, so rewriting the file
        // changes its place in the sort.
        d.DataGera = info.lastModified();
        d.InPfPj = QString::number(cabecalho.TipoPessoa);
        d.NrPfPj = cabecalho.NiDeclarante;
        d.Ano = QString::number(cabecalho.AnoCalendario);
        d.Nome = cabecalho.NomeDeclarante;
        d.Hash = cabecalho.Recibo;
        // Every value other than "O" is shown as "Retificadora".
        d.Tipo = cabecalho.TipoDeclaracao == QStringLiteral("O") ? QStringLiteral("Original")
                                                                 : QStringLiteral("Retificadora");
        m_linhas.push_back(d);
    }
    if (!recursiva)
        return;
    // Linked folders are skipped, since a link to a folder further up would make the recursion go
    // round. The files of a folder are added before those of its subfolders.
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        if (!sub.isSymLink())
            PesquisaPasta(sub.filePath(), true);
}

void TPesquisaDeclaracoes::GravaGeradas() const {
    // A list for the user's eyes only: a failure to keep it is ignored.
    QSaveFile arquivo(ArquivoGeradas());
    if (!arquivo.open(QIODevice::WriteOnly))
        return;
    QXmlStreamWriter xml(&arquivo);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Geradas"));
    for (const TDeclaracaoGravada& d : m_linhas) {
        xml.writeStartElement(QStringLiteral("Declaracao"));
        xml.writeAttribute(QStringLiteral("IN_PF_PJ"), d.InPfPj);
        xml.writeAttribute(QStringLiteral("NR_PF_PJ"), d.NrPfPj);
        xml.writeAttribute(QStringLiteral("ANO"), d.Ano);
        xml.writeAttribute(QStringLiteral("DATA_GERA"), d.DataGera.toString(Qt::ISODate));
        xml.writeAttribute(QStringLiteral("HASH"), d.Hash);
        xml.writeAttribute(QStringLiteral("TIPO"), d.Tipo);
        xml.writeAttribute(QStringLiteral("NOME_ARQUIVO"), d.NomeArquivo);
        xml.writeAttribute(QStringLiteral("CAMINHO"), d.Caminho);
        xml.writeAttribute(QStringLiteral("NOME"), d.Nome);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // QSaveFile replaces the old list only here, so a write that fails earlier leaves the former
    // file whole.
    arquivo.commit();
}

void TPesquisaDeclaracoes::Seleciona(int linha, bool marcada) {
    if (linha < 0 || linha >= rowCount())
        return;
    const bool ja = m_selecao.contains(linha);
    // Leaving early when nothing changes keeps a row from entering the list twice and spares
    // listeners a signal without a change.
    if (ja == marcada)
        return;
    if (marcada)
        m_selecao.append(linha);
    else
        m_selecao.removeAll(linha);
    Q_EMIT dataChanged(index(linha, 0), index(linha, QuantidadeColunas - 1));
    Q_EMIT SelecaoAlterada();
}

QStringList TPesquisaDeclaracoes::ArquivosSelecionados() const {
    QStringList arquivos;
    // The indexes need no range check: Seleciona accepts only existing rows, and Pesquisa clears
    // the selection along with the rows.
    for (int linha : m_selecao)
        arquivos << m_linhas[size_t(linha)].CaminhoCompleto();
    return arquivos;
}

void TPesquisaDeclaracoes::LimpaSelecao() {
    if (m_selecao.isEmpty())
        return;
    m_selecao.clear();
    // The marked rows may lie anywhere, so the whole table is reported. The guard avoids building
    // an index for row -1 when there are no rows.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, QuantidadeColunas - 1));
    Q_EMIT SelecaoAlterada();
}

int TPesquisaDeclaracoes::rowCount(const QModelIndex& pai) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int TPesquisaDeclaracoes::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : QuantidadeColunas;
}

QVariant TPesquisaDeclaracoes::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const TDeclaracaoGravada& d = m_linhas[size_t(indice.row())];
    // The mark has its own role, so it is answered before the filter on DisplayRole. As text, the
    // same column falls to the default and stays blank.
    if (papel == Qt::CheckStateRole && indice.column() == Selecionado)
        return Selecionada(indice.row()) ? Qt::Checked : Qt::Unchecked;
    if (papel != Qt::DisplayRole)
        return {};
    switch (indice.column()) {
    case CpfCnpj:
        return d.CpfCnpj();
    case Ano:
        return d.Ano;
    case DataGera:
        return d.DataGera.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // "ABCDEFGHIJKL" becomes "AB.CD.EF.GH.IJ-KL"; a number of another length, such as an empty
    // one, is shown unchanged.
    case Hash:
        // "99.99.99.99.99-99"
        return d.Hash.size() == 12 ? QStringLiteral("%1.%2.%3.%4.%5-%6")
                                         .arg(d.Hash.mid(0, 2), d.Hash.mid(2, 2), d.Hash.mid(4, 2),
                                              d.Hash.mid(6, 2), d.Hash.mid(8, 2), d.Hash.mid(10, 2))
                                   : d.Hash;
    case Tipo:
        return d.Tipo;
    case NomeArquivo:
        return d.NomeArquivo;
    case Caminho:
        return d.Caminho;
    case Nome:
        return d.Nome;
    default:
        return {};
    }
}

QVariant TPesquisaDeclaracoes::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    // Indexed by Coluna, so the titles must keep the enum's order and number. A column added there
    // without a title here would make the lookup read past the array.
    static const char* const titulos[] = {"",
                                          "CPF/CNPJ",
                                          "Ano",
                                          "Data de Gravação",
                                          "Número do Recibo",
                                          "Tipo",
                                          "Nome do arquivo",
                                          "Caminho Completo",
                                          "Nome/Nome Empresarial"};
    return secao >= 0 && secao < QuantidadeColunas ? QString::fromUtf8(titulos[secao]) : QVariant();
}

Qt::ItemFlags TPesquisaDeclaracoes::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // A view offers a working check box only with this flag, together with the CheckStateRole
    // value from data and the handling in setData.
    if (indice.isValid() && indice.column() == Selecionado)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TPesquisaDeclaracoes::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (!indice.isValid() || indice.column() != Selecionado || papel != Qt::CheckStateRole)
        return false;
    // Only Checked marks the row; a partial state counts as unmarked. Seleciona sends the signals,
    // so none is sent here.
    Seleciona(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

} // namespace zorv
