/*
 * Checks the text of the event line against a table of declarant kind, situation, event type and
 * date form, with the expected strings held as UTF-8.
 */
#include <gtest/gtest.h>

#include "reports/LinhaEvento.h"

using namespace zorv;

namespace {

struct CasoLinhaEvento {
    bool pessoa;
    quint8 situacao;
    qint16 tipo;
    const char* data;
    FormaLinhaEvento forma;
    const char* esperado;
};

} // namespace

TEST(LinhaEvento, EachDeclarantKindAndDateForm) {
    using F = FormaLinhaEvento;
    // For a person the type picks the wording. Type 0 gives an empty line in ComoGravada but the
    // date alone in DiaMesAno, and situation 0 empties the line only in DiaMesAno. The date
    // 30/12/1899 prints as blank while its separators stay. DiaMesAno pads a person's 5/3/2012 to
    // 05/03/2012, but a company's line keeps the date and spacing of ComoGravada.
    const CasoLinhaEvento casos[] = {
        {true, 1, 1, "05/03/2012", F::ComoGravada, "Data do evento: 05/03/2012  -   Encerramento de espólio"},
        {true, 0, 2, "05/03/2012", F::ComoGravada,
         "Data do evento: 05/03/2012  -   Saída definitiva do país"},
        {true, 1, 1, "30/12/1899", F::ComoGravada, "Data do evento:   -   Encerramento de espólio"},
        {true, 1, 0, "05/03/2012", F::ComoGravada, ""},
        {true, 1, 1, "5/3/2012", F::ComoGravada, "Data do evento: 5/3/2012  -   Encerramento de espólio"},
        {false, 1, 0, "05/03/2012", F::ComoGravada, "Data do evento: 05/03/2012  -   Extinção"},
        {false, 0, 0, "05/03/2012", F::ComoGravada, ""},
        {true, 1, 1, "5/3/2012", F::DiaMesAno, "Data do evento: 05/03/2012 - Encerramento de espólio"},
        {true, 1, 2, "30/12/1899", F::DiaMesAno, "Data do evento:  - Saída definitiva do país"},
        {true, 1, 0, "05/03/2012", F::DiaMesAno, "Data do evento: 05/03/2012"},
        {true, 0, 1, "05/03/2012", F::DiaMesAno, ""},
        {false, 2, 0, "5/3/2012", F::DiaMesAno, "Data do evento: 5/3/2012  -   Extinção"},
        {false, 1, 0, "30/12/1899", F::DiaMesAno, "Data do evento:   -   Extinção"},
    };
    for (const CasoLinhaEvento& c : casos) {
        // The initializer is positional, so its order must follow the fields of DadosLinhaEvento.
        const DadosLinhaEvento dados{c.pessoa, c.situacao, c.tipo, QString::fromUtf8(c.data)};
        EXPECT_EQ(LinhaEvento(dados, c.forma).toStdString(), std::string(c.esperado))
            << c.pessoa << " " << int(c.situacao) << " " << c.tipo << " " << c.data;
    }
}
