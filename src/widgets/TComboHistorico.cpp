/*
 * Keeps a combo's list in step with a section of the program's ini file, under the keys Item1 to
 * Item10. SetSecao has to come first, since Registra does nothing without a section.
 */
#include "widgets/TComboHistorico.h"

#include "model/TArquivoIni.h"

namespace zorv {

namespace {

QString chave(int i) {
    return QStringLiteral("Item%1").arg(i + 1);
}

} // namespace

TComboHistorico::TComboHistorico(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

void TComboHistorico::SetSecao(const QString& secao) {
    m_secao = secao;
    // Clearing the list also empties the edit field, and adding items may select the first, so the
    // typed text is put back at the end.
    const QString texto = currentText();
    clear();
    const TArquivoIni ini = TArquivoIni::Programa();
    for (int i = 0; i < Maximo; ++i) {
        const QString valor = ini.LeTexto(m_secao, chave(i), QString());
        if (!valor.isEmpty())
            addItem(valor);
    }
    setCurrentIndex(-1);
    setEditText(texto);
}

void TComboHistorico::Registra(const QString& texto) {
    const QString entrada = texto.trimmed();
    if (entrada.isEmpty() || m_secao.isEmpty())
        return;
    QStringList itens{entrada};
    // Registering C over A, B, C gives C, A, B; a new text on a full list drops the oldest.
    for (int i = 0; i < count() && itens.size() < Maximo; ++i)
        if (itemText(i) != entrada)
            itens << itemText(i);
    clear();
    addItems(itens);
    setCurrentIndex(0);

    TArquivoIni ini = TArquivoIni::Programa();
    // Removes the old keys first, so none outlives a shorter list.
    ini.ApagaSecao(m_secao);
    for (int i = 0; i < itens.size(); ++i)
        ini.GravaTexto(m_secao, chave(i), itens[i]);
    // A search works without its history; the failure is in the log.
    (void)ini.Salva();
}

} // namespace zorv
