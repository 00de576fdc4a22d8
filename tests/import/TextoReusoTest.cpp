// The analysis copies and compares field texts in place, without the
// temporary strings of the plain forms; each case checks the in-place form
// against the plain one.

#include "import/TArquivoDados.h"
#include "import/TLinha.h"
#include "import/TRegistro.h"
#include "import/TRegistroFactory.h"
#include "leiaute/TextoAscii.h"
#include "import/validador/TPrimitivo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace zorv;

TEST(TextoReuso, CopyIntoOwnBufferNeverWritesIntoASharedCopy) {
    QString destino = QStringLiteral("abcdefghijklmnop");
    destino.detach();
    const QChar* buffer = destino.constData();
    ascii::copiaEm(destino, u"xyz");
    EXPECT_EQ(destino, "xyz");
    EXPECT_EQ(destino.constData(), buffer) << "a buffer large enough is reused";

    // A copy kept elsewhere (a rule storing the value in the run state) keeps its text.
    const QString guardada = destino;
    ascii::copiaEm(destino, u"bpfdec", true);
    EXPECT_EQ(destino, "BPFDEC");
    EXPECT_EQ(guardada, "xyz");

    // Literal and null texts are not writable buffers.
    QString literal = QStringLiteral("RTRT");
    ascii::copiaEm(literal, u"ab");
    EXPECT_EQ(literal, "ab");
    QString nulo;
    ascii::copiaEm(nulo, u"");
    EXPECT_TRUE(nulo.isEmpty());
    // Only a..z change case.
    QString s;
    ascii::copiaEm(s, u"a\u017Fz\u00E7|", true);
    EXPECT_EQ(s, QString::fromUtf8("A\u017FZ\u00E7|"));
}

TEST(TextoReuso, ContainsUpperCasedAsThePlainForm) {
    struct Caso {
        const char16_t* texto;
        const char16_t* parte;
    };
    const Caso casos[] = {
        {u"SN", u"s"},   {u"SN", u"n"},      {u"SN", u"SN"},  {u"SN", u"sn"},     {u"SN", u"NS"},
        {u"SN", u"SNS"}, {u"SN", u""},       {u"", u""},      {u"", u"S"},        {u"123", u"23"},
        {u"12", u"3"},   {u"AB", u"\u00E1"}, {u"0348", u"4"}, {u"0348", u"0348"},
    };
    for (const Caso& c : casos) {
        const QStringView texto(c.texto), parte(c.parte);
        EXPECT_EQ(ascii::contemMaiusculas(texto, parte), texto.toString().contains(ascii::maiusculas(parte)))
            << texto.toString().toStdString() << " / " << parte.toString().toStdString();
    }
}

// The month-values rule walks the line in place: it must answer as the
// line without delimiters, trimmed, compared with the tag.
TEST(TextoReuso, MonthValuesRuleAnswersAsThePlainForm) {
    const QStringList linhas = {
        "RTRT||||||||||||||",     "RTRT|||||||||||||1|", "RTRT|1|||||||||||||",    "RTRT| | | ||||||||||",
        "RTRT|  |||||||||||| x|", "rtrt||||||||||||||",  "\"RTRT\"||||||||||||||", "\"RT|RT\"||||||||||||||",
        " RTRT||||||||||||||",    "RTRT|R|||||||||||||", "RTR|T|||||||||||||",     "RTRTRT||||||||||||||",
        "RTRT|||||||||||||\t|",
    };
    TArquivoDados estado;
    std::unique_ptr<TRegistro> registro = TRegistroFactory::Cria(3, TTipoRegistro::RTRT, nullptr);
    registro->SetEstado(&estado);
    TLinha linha;
    for (const QString& texto : linhas) {
        linha.SetTexto(texto);
        registro->SetLinha(&linha);
        QString semDelimitadores = texto;
        semDelimitadores.remove(u'|');
        const bool esperado = semDelimitadores.trimmed() != linha.Itens().Item(0).toString();
        EXPECT_EQ(registro->ER_ValoresNaoNulosMensais(), esperado) << texto.toStdString();
    }
}

namespace {

// Answers two named rules the way the test sets them.
class DoisNomes : public TPrimitivo {
public:
    bool ER_OrdemProc() { return ordem; }
    bool ER_Fases() { return fases; }
    bool ordem = true;
    bool fases = true;

protected:
    const TTabelaMetodos& Metodos() const override {
        static const TTabelaMetodos tabela(&TRegras::MetodosTRegras(),
                                           {
                                               ZORV_REGRA(DoisNomes, ER_OrdemProc),
                                               ZORV_REGRA(DoisNomes, ER_Fases),
                                           });
        return tabela;
    }
};

} // namespace

// Rules run by name keep their lookups between calls: each call still runs
// the rule it names.
TEST(TextoReuso, RulesRunByNameInTurnEachRunTheirOwn) {
    QTemporaryDir dir;
    TArquivoDados estado;
    ASSERT_TRUE(estado.AbreLog(dir.filePath("dec.log")));
    DoisNomes p;
    p.SetEstado(&estado);
    p.fases = false;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.ExecutaPorNome("ER_OrdemProc"));
        EXPECT_FALSE(p.ExecutaPorNome("ER_Fases"));
        EXPECT_TRUE(p.ExecutaPorNome("Max_Erros_Avisos"));
    }
    EXPECT_EQ(estado.QtdErros + estado.QtdAvisos, 3);
    p.ordem = false;
    EXPECT_FALSE(p.ExecutaPorNome("ER_OrdemProc"));
    EXPECT_EQ(estado.QtdErros + estado.QtdAvisos, 4);
}

// Field values view the line: a failure logs the value of its own line, also
// after lines whose fields the record did not reach or that passed.
TEST(TextoReuso, AFieldFailureLogsTheValueOfItsOwnLine) {
    QTemporaryDir dir;
    TArquivoDados estado;
    ASSERT_TRUE(estado.AbreLog(dir.filePath("dec.log")));
    std::unique_ptr<TRegistro> registro = TRegistroFactory::Cria(3, TTipoRegistro::RTRT, nullptr);
    registro->SetEstado(&estado);
    // The tag and the 13 months.
    const char* linhas[] = {
        "RTRT|100|200||||||||||||",
        "RTRT|1x0|200||||||||||||", // stops at month 1
        "RTRT|100|2y0||||||||||||",
        "RTRT|100|200|||||||||||13z|",
    };
    for (const char* texto : linhas) {
        TLinha linha;
        linha.SetTexto(QString::fromLatin1(texto));
        registro->SetLinha(&linha);
        registro->Valida();
    }
    estado.FechaLog();
    QFile f(dir.filePath("dec.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList log =
        QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The clean line passes its fields and fails on its record's place alone.
    ASSERT_EQ(log.size(), 4) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("Campo: XXXXX Valor: XXXXX "))) << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("Campo: 2  Valor: 1x0 "))) << log[1].toStdString();
    EXPECT_TRUE(log[2].contains(QStringLiteral("Campo: 3  Valor: 2y0 "))) << log[2].toStdString();
    EXPECT_TRUE(log[3].contains(QStringLiteral("Campo: 14  Valor: 13z "))) << log[3].toStdString();
}
