#pragma once

// The beneficiary-conflict panel answering from a script, as the import
// wizard's panel would after the user chose.

#include <QList>
#include <QStringList>

#include "import/IConflitoBeneficiario.h"
#include "import/TArquivoDados.h"
#include "model/TZorvItem.h"

namespace zorv::test {

class ConflitoRoteirizado final : public IConflitoBeneficiario {
public:
    struct Passo {
        TRespostaConflito resposta;
        /// Cancel pressed while the panel shows.
        bool cancela = false;
    };

    explicit ConflitoRoteirizado(TArquivoDados& estado) : m_estado(estado) {}

    TRespostaConflito Pergunta(const QString& rotulo, TZorvItem& atual, TZorvItem& importado,
                               TZorvItem& soma) override {
        rotulos.append(rotulo);
        somasRendimento.append(soma.GetTributaveis().TotalRendimento().GetValor());
        (void)atual;
        (void)importado;
        const Passo passo = roteiro.isEmpty() ? Passo{} : roteiro.takeFirst();
        if (passo.cancela)
            m_estado.Interrompe();
        return passo.resposta;
    }

    QList<Passo> roteiro;
    QStringList rotulos;
    /// The sum row's taxable income total at each question.
    QList<qint64> somasRendimento;

private:
    TArquivoDados& m_estado;
};

} // namespace zorv::test
