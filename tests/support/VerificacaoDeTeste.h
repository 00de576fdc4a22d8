/*
 * Keeps the output of a verification run in memory, with headings and findings as rows of one
 * list, in the order written. The Escreve methods add headings, and DescarregaErros adds the
 * findings held in the shared error list below whatever was written last. Counts and flags build
 * up over the calls until Reinicia. Stopping is only a flag: the methods here raise it, and the
 * running verification learns of it through Interrompida.
 */
#pragma once

// A verification frame reduced to its rows: it writes findings and headings
// as the pending-issues list does (counts, "00"/"01" + message, warnings only
// while shown, the 5,000 limits), so a run's rows can be compared whole.

#include <QStringList>

#include "model/IVerificacao.h"
#include "model/TErros.h"
#include "model/TLinhaVerificacao.h"

namespace zorv::test {

class VerificacaoDeTeste : public IVerificacao {
public:
    explicit VerificacaoDeTeste(TErros& erros) : m_erros(erros) {}

    // Answers true only when this call wrote the warnings-limit heading; mostraAvisos is left as
    // it was. The error list is not emptied here, so findings still in it at the next call are
    // counted and written again.
    bool DescarregaErros() override {
        bool limite = false;
        for (const auto& e : m_erros) {
            if (e->Tipo() == TErro::Erro) {
                // The error that reaches the limit is counted but gets no row, and the findings
                // after it are skipped. With a limit of 5,000, the list holds 4,999 error rows
                // when the run is stopped.
                if (++quantidadeErros >= TErros::MaxErros()) {
                    interrompida = true;
                    return limite;
                }
            } else {
                // Hidden warnings count too, so the limit heading can appear while no warning is
                // shown.
                ++quantidadeAvisos;
            }
            if (e->Tipo() == TErro::Erro || mostraAvisos) {
                TLinhaVerificacao l;
                // The type is padded to two digits, so type 1 starts the row with "01".
                l.Descricao =
                    QStringLiteral("%1").arg(int(e->Tipo()), 2, 10, QLatin1Char('0')) + e->GetMensagem();
                // Objects 15 to 21, both ends included, get a fixed "1"; 14 and 22 keep the
                // finding's own value.
                l.APertence = NumeroObjeto(e->Objeto()) >= 15 && NumeroObjeto(e->Objeto()) <= 21
                                  ? QStringLiteral("1")
                                  : e->Pertence();
                l.QuemEh = e->QuemEh();
                l.Gravidade = e->Tipo();
                l.Objeto = NumeroObjeto(e->Objeto());
                linhas.append(l);
            }
            // The count stays at the limit while errors follow the last warning, so without the
            // flag each of those errors would write the heading again.
            if (quantidadeAvisos == TErros::MaxAvisos() && !limiteAvisosEscrito) {
                cabecalho(QStringLiteral("08ATINGIDOS 5000 AVISOS! AGORA SOMENTE ERROS SERÃO MOSTRADOS."));
                limiteAvisosEscrito = true;
                limite = true;
            }
        }
        return limite;
    }
    void EscreveLinha(const QString& texto) override {
        if (!texto.isEmpty())
            cabecalho(texto);
        if (pararNaLinha == texto)
            interrompida = true;
    }
    void EscreveFundo(const QString& ni, const QString& nome) override {
        cabecalho(QStringLiteral("09") + ni + QStringLiteral("     ") + nome +
                  QStringLiteral("     Fundos ou clubes de investimentos"));
    }
    void EscreveProcesso(const QString& texto1, const QString& texto2) override {
        cabecalho(QStringLiteral("11") + texto1 + QStringLiteral("     Processo ") + texto2);
    }
    void EscreveDeclaracao(const QString& ni, const QString& nome, const QString& ano) override {
        cabecalho(QStringLiteral("08") + ni + QStringLiteral("     ") + nome + QStringLiteral("     ") +
                  QStringLiteral("Ano-calendário: ") + ano);
    }
    void EscreveRemessas() override {
        cabecalho(QStringLiteral("09Rendimentos pagos a residentes ou domiciliados no exterior"));
    }
    void EscreveBeneficiario(const QString& nome) override {
        cabecalho(QStringLiteral("10Beneficiário - ") + nome);
    }
    void EscreveOperadora(const QString& cnpj) override {
        cabecalho(QStringLiteral("30") + cnpj +
                  QStringLiteral("  Plano privado de assistência à saúde - coletivo empresarial"));
    }
    void EscreveBeneficiarioRra(const QString& texto) override { cabecalho(QStringLiteral("13") + texto); }
    void EscreveRra(const QString& origem) override {
        cabecalho(QStringLiteral("11Rendimentos recebidos acumuladamente - ") + origem);
    }
    void AtualizaVerificados(int numero) override {
        verificados = numero;
        // Numbers may skip values: with pararEm at 10, calls with 8 and then 12 stop the run at
        // 12.
        if (pararEm > 0 && numero >= pararEm)
            interrompida = true;
    }
    bool Interrompida() const override { return interrompida; }
    bool CkbAvisosMarcado() const override { return mostraAvisos; }

    /// Back to a new run's state.
    void Reinicia() {
        // What the test has set (mostraAvisos, pararEm, pararNaLinha) is kept for the next run,
        // and the error list is not touched.
        linhas.clear();
        quantidadeErros = quantidadeAvisos = 0;
        verificados = -1;
        interrompida = limiteAvisosEscrito = false;
    }

    /// The descriptions as the list keeps them: a closing all-blank row is dropped.
    QStringList Descricoes() const {
        QStringList d;
        for (const TLinhaVerificacao& l : linhas)
            d.append(l.Descricao);
        // Just one row is dropped, and from the copy only: after two blank rows the first remains,
        // and `linhas` keeps both.
        if (!d.isEmpty() && d.last().trimmed().isEmpty())
            d.removeLast();
        return d;
    }

    QList<TLinhaVerificacao> linhas;
    int quantidadeErros = 0;
    int quantidadeAvisos = 0;
    // -1 tells a run that reported no progress from one that reported 0.
    int verificados = -1;
    bool interrompida = false;
    bool mostraAvisos = true;
    bool limiteAvisosEscrito = false;
    /// Stop once this many records were shown as verified (0: never).
    int pararEm = 0;
    /// Stop when this row is written (empty: never).
    QString pararNaLinha;

private:
    void cabecalho(const QString& texto) {
        TLinhaVerificacao l;
        l.Descricao = texto;
        linhas.append(l);
    }

    // Held by reference, so the list must outlive this object.
    TErros& m_erros;
};

} // namespace zorv::test
