#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "model/exterior/TwkzPais.h"
#include "persistence/exterior/TConsultasRemessa.h"

class QModelIndex;

namespace zorv {

class TZorv;
class TwkzErro;
class TwkzRemessa;
class TwkzRemessaDAO;
class TModeloValoresRemessa;

/// The beneficiary panel's texts as the page shows them.
struct TCamposRemessa {
    QString InTipoBeneficiario; ///< "1" person, "2" company, "" none chosen
    QString CdPais;
    QString Nif;
    bool BenefDispensaNif = false;
    bool PaisDispensaNif = false;
    QString CdRelFonteBeneficiario;
    QString Ni; ///< digits only
    QString Nome;
    QString Logradouro;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString CxPostal;
    QString Cidade;
    QString Telefone;
    QString Estado;
    /// Nothing typed or chosen.
    bool Vazia() const;
};

/// A field of the page; the codes are those of the beneficiary's checks and
/// of the pending issues, the payments grid being 18.
enum class CampoRemessa : quint8 {
    Tipo = 0,
    Pais = 1,
    Nif = 3,
    BenefDispensaNif = 4,
    PaisDispensaNif = 5,
    Relacao = 6,
    Ni = 8,
    Nome = 9,
    Complemento = 10,
    CxPostal = 11,
    Numero = 12,
    Cidade = 13,
    Logradouro = 14,
    Telefone = 15,
    Bairro = 16,
    Estado = 17,
    Pagamentos = 18
};

/// What a panel edit accepts from the keyboard and from a paste.
enum class FiltroCampoRemessa { Livre, Digitos, LetrasEDigitos };

/// The rules of the payments-abroad page without its widgets: the stored
/// beneficiaries abroad and the one on screen (browsed, edited or being
/// entered), the payment being typed in the grid, the field checks, the
/// checks before storing, moving, adding, deleting, undoing, and the one
/// question every way out of the page asks (SalvaAlteracoes). Messages go
/// through the message gate; where the focus must go is answered, the page
/// moves it.
///
/// The page hands its texts through LeTela and paints what the rules load
/// through MostraTela.
class TRegrasRemessa {
public:
    enum class Estado { Navega, Edita, Insere };
    enum class Direcao { Primeira, Anterior, Proxima, Ultima };

    /// Where the focus goes after a refusal (a payment column for the grid).
    struct Recusa {
        CampoRemessa Campo = CampoRemessa::Tipo;
        int Coluna = -1;
    };
    using Resultado = std::optional<Recusa>;

    struct Botoes {
        bool Primeira = false;
        bool Anterior = false;
        bool Proxima = false;
        bool Ultima = false;
        bool Pesquisa = false;
        bool Exclui = false;
        bool IncluiValor = false;
        bool ExcluiValor = false;
        bool DesfazValor = false;
    };

    /// A code of one of the payments' lookups and its description.
    struct ItemLista {
        QString Codigo;
        QString Descricao;
    };

    TRegrasRemessa();
    ~TRegrasRemessa();
    TRegrasRemessa(const TRegrasRemessa&) = delete;
    TRegrasRemessa& operator=(const TRegrasRemessa&) = delete;

    std::function<TCamposRemessa()> LeTela;
    std::function<void(const TCamposRemessa&)> MostraTela;

    /// The declaration; the first one set loads the lists (countries, codes,
    /// income types, taxation forms).
    void SetZorv(TZorv* zorv);
    /// Loads the stored beneficiaries and stands on a new row after the last.
    void Inicia();
    TZorv* Zorv() const { return m_zorv; }

    /// The search's rows: the stored beneficiaries matching every criterion given.
    static std::vector<TLinhaPesquisaRemessa> Pesquisa(const TCriteriosPesquisaRemessa& criterios);

    const std::vector<TwkzPais>& Paises() const { return m_paises; }
    Estado GetEstado() const { return m_estado; }
    int Quantidade() const { return int(m_linhas.size()); }
    /// The key of the stored row shown; 0 for a new one.
    qint32 IdAtual() const;
    QString Contador() const;
    Botoes EstadoBotoes() const;
    /// The relation code applies: a company beneficiary of a CNPJ declarant.
    bool RelacaoHabilitada(const QString& tipo) const;
    /// The latest date a payment may have (the event date, else 31/12).
    QDate DataMaxima() const;
    int AnoCalendario() const;

    /// The page's payments, as its grid shows and edits them.
    TModeloValoresRemessa& Valores() { return *m_valores; }
    TTotaisRemessa Totais() const;
    /// The codes offered in a payment column, the retention codes by the
    /// beneficiary's kind, the income types 240 and 250 only with the
    /// sports-event indicator.
    std::vector<ItemLista> Lista(int coluna) const;

    /// The user typed or chose something in the panel.
    void Marca();
    /// The check of one field as the user leaves it; the error is shown.
    bool ValidaCampo(CampoRemessa campo);
    /// Leaving a field for another of the panel: its check, the duplicate
    /// check, the name of a known CPF/CNPJ (the row then stored with it).
    /// A refusal answers the field to go back to (the one left keeps the user).
    Resultado SaiCampo(CampoRemessa campo);
    /// Both reasons for an empty NIF ticked: said, and false (the page
    /// unticks the one clicked).
    bool MotivoUnico(bool benefDispensa, bool paisDispensa) const;

    /// Stores the row being edited or entered, every check first.
    Resultado Grava();
    /// The toolbar's moves. A pending payment is stored first; a new row
    /// nothing was typed into is dropped; any other row is stored first.
    Resultado Navega(Direcao direcao);
    /// "Inclui remessa": the row on screen is stored and a new one started;
    /// with type, country or name missing nothing is added, silently.
    Resultado Inclui();
    /// "Exclui a remessa", after the user's confirmation; true when asked and done.
    bool Exclui();
    /// "Desfaz": the changes of the row and of its payment are dropped.
    void Desfaz();
    /// Shows the stored beneficiary of that key, as the search and the
    /// pending issues ask; what is pending on screen is stored first.
    Resultado Posiciona(qint32 id);
    /// The field a pending issue names ("0" is the street).
    static CampoRemessa CampoDoCodigo(const QString& codigo);
    /// Before the search opens: a row with type and country is stored.
    Resultado PreparaPesquisa();

    /// The panel's checks before the payments, then the row stored. An empty
    /// list of payments gets a new one to type into.
    Resultado EntraGrade();
    /// The payment being typed: stored when complete, dropped when nothing
    /// was typed, else refused with its message.
    Resultado SalvaValor();
    /// "Inclui informações da remessa": a new payment after the panel was stored.
    Resultado IncluiValor();
    /// "Excluir informações da remessa" of a stored payment, after confirmation.
    bool ExcluiValor(int linha);
    void DesfazValor();
    /// Takes a typed cell into the payment: a date of the year, a code of
    /// its list, an amount cut to two decimals. A refusal is said and false;
    /// an income type emptied is refused too, the cell left empty.
    bool AplicaCelula(const QModelIndex& indice, const QString& texto);
    /// The cursor left a payment's column: an income type only a person may
    /// have, on a company's payment, is said and the taxation form is next.
    Resultado SaiColuna(int linha, int coluna);

    /// Every way out of the page: the pending payment, then the row on
    /// screen, stored when complete; an untouched new row stays and nothing
    /// is asked.
    Resultado SalvaAlteracoes();

    /// The key filter of a panel field.
    static FiltroCampoRemessa Filtro(CampoRemessa campo);
    static bool AceitaCaractere(FiltroCampoRemessa filtro, QChar c);
    /// What of a pasted text enters the field.
    static QString FiltraTexto(FiltroCampoRemessa filtro, const QString& texto);

private:
    void CarregaListas();
    TCamposRemessa Tela() const;
    TCamposRemessa CamposDe(const TwkzRemessa& r) const;
    void ObtemDaTela(TwkzRemessa& r, const TCamposRemessa& c) const;
    void MostraLinha(int indice);
    void NovaLinha();
    void CarregaValores();
    bool LinhaIncompleta(const TCamposRemessa& c) const;
    bool NovaIntocada(const TCamposRemessa& c) const;
    /// The row repeats another's type, country and NIF: said, a new row
    /// gives way to the stored one (moveu), a stored one gets its NIF back.
    bool TrataDuplicidade(bool* moveu = nullptr);
    Resultado ValidaNif(const TCamposRemessa& c);
    /// A number typed that the declaration knows: its name shown on the row,
    /// which is stored with it.
    Resultado MostraNomeGuardado(const TCamposRemessa& c);
    Resultado Recusado(const QString& mensagem, CampoRemessa campo) const;
    int Indice(qint32 id) const;
    void MostraErro(const TwkzErro& erro) const;

    TZorv* m_zorv = nullptr;
    std::unique_ptr<TwkzRemessaDAO> m_dao;
    std::unique_ptr<TModeloValoresRemessa> m_valores;
    std::unique_ptr<TwkzRemessa> m_trabalho;
    std::vector<std::unique_ptr<TwkzRemessa>> m_linhas;
    std::vector<TwkzPais> m_paises;
    struct Codigo {
        QString CdRetencao;
        QString Descricao;
        QString TipoBeneficiario;
    };
    std::vector<Codigo> m_codigos;
    std::vector<ItemLista> m_tipos;
    std::vector<ItemLista> m_formas;
    int m_atual = -1;
    Estado m_estado = Estado::Navega;
    QString m_nifLembrado;
    // The CPF/CNPJ whose name was last looked up.
    QString m_niVisto;
    bool m_incluindo = false;
};

} // namespace zorv
