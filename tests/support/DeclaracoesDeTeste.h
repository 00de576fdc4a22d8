#pragma once

// Declarations a test makes and keeps until it ends, each with its own error
// list bound.

#include <memory>
#include <vector>

#include <QString>

#include "model/TErros.h"
#include "model/TZorv.h"

namespace zorv::test {

class DeclaracoesDeTeste {
public:
    /// A declaration of the NI and year with a name (a person's with nature 9).
    TZorv& Nova(const QString& ni, const QString& ano = QStringLiteral("2012")) {
        auto erros = std::make_unique<TErros>(false);
        auto z = std::make_unique<TZorv>();
        z->SetErros(erros.get());
        z->GetContribuinte().AtribuiNi(ni);
        z->SetAnoCalendario(ano);
        z->GetContribuinte().Nome.SetTexto(ni.size() == 11 ? QStringLiteral("JOSE DA SILVA")
                                                           : QStringLiteral("EMPRESA DE TESTE LTDA"));
        if (ni.size() == 11)
            z->SetNatureza(z->GetNaturezas().BuscaPorCodigo(9));
        TZorv& ref = *z;
        m_lista.push_back({std::move(erros), std::move(z)});
        return ref;
    }
    void Limpa() { m_lista.clear(); }

private:
    struct Declaracao {
        std::unique_ptr<TErros> erros;
        std::unique_ptr<TZorv> zorv;
    };
    std::vector<Declaracao> m_lista;
};

} // namespace zorv::test
