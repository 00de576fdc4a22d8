#pragma once

#include <QList>
#include <QString>

namespace zorv {

class TResponsavel;

/// The persons responsible already recorded in the catalogue, read through
/// persistence (TConsultaResponsaveis), and what picking or typing one does to the
/// declaration's responsible person.
class TFichaResponsaveis {
public:
    struct Linha {
        QString nrPf; // the CPF without its check digits
        QString nome, ddd, telefone, ramal, fax, email;
        /// The masked CPF with its check digits.
        QString Cpf() const;
    };

    TFichaResponsaveis();
    ~TFichaResponsaveis();
    TFichaResponsaveis(const TFichaResponsaveis&) = delete;
    TFichaResponsaveis& operator=(const TFichaResponsaveis&) = delete;

    /// (Re)reads the list from the catalogue, ordered by CPF; an unreadable
    /// catalogue leaves it empty.
    void Carrega();
    /// Forgets the list (no catalogue to read it from).
    void Esvazia() { m_linhas.clear(); }
    const QList<Linha>& Linhas() const { return m_linhas; }
    bool Vazia() const { return m_linhas.isEmpty(); }
    /// The row whose CPF base equals the first 9 digits of the text (mask
    /// ignored); -1 when none.
    int Busca(const QString& texto) const;

    /// Empties the responsible person: number, name, phone, fax and e-mail;
    /// every value tells its observers.
    static void Limpa(TResponsavel& responsavel);
    /// Gives the CPF to the responsible person (validating: an invalid CPF
    /// raises and changes nothing), then the other data from the row, or
    /// empties them when there is no row. The fax takes the phone's area code.
    /// A stored value its field refuses stays empty and is raised afterwards.
    static void Aplica(TResponsavel& responsavel, const QString& cpf, const Linha* linha);

private:
    QList<Linha> m_linhas;
};

} // namespace zorv
