#pragma once

#include <functional>
#include <span>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "model/CodigoObjeto.h"
#include "model/TResponsavel.h"

namespace zorv {

/// The header row of a declaration (ZORVS), described once: each column with
/// its kind, its declared length, where the file's layout carries it, the
/// field code its findings take, the edit of the declarant page that types it
/// and the places that read or write it. The catalogue's pending row, the
/// declaration's procedure inputs, the responsible person's contacts and the
/// edits' lengths are drawn from it; CabecalhoDeclaracaoTest holds the schema,
/// the layout, the page and the hand-written places to it.
namespace cabecalho {

enum class Tipo { Texto, Numero, Data };

/// A value of the responsible person the row keeps (getter and setter in
/// TextoDoContato and CarregaContato).
enum class Contato { Nenhum, Cpf, Nome, DDD, Telefone, Ramal, Fax, Email };

/// Where a column goes. The first ones are classes that name it by hand; the
/// others are lists drawn from this description.
enum Lugar : unsigned {
    Colecao = 1u << 0,           ///< TColecaoZorv: the catalogue row, the file's header, the cursor
    Responsaveis = 1u << 1,      ///< TConsultaResponsaveis: the catalogue's RESPONSAVEIS
    Encontrado = 1u << 2,        ///< TLeituraBancoEncontrado: a found file's header
    Restauracao = 1u << 3,       ///< TRestauracaoCopia: a backup's header
    Importacao = 1u << 4,        ///< TRegistroZorv: the imported file's header
    Gravacao = 1u << 5,          ///< TfoGravacao: the file for delivery
    EntradaCatalogo = 1u << 8,   ///< an input of the catalogue's INCLUI_ATU_ZORV (TCatalogoPendente)
    EntradaDeclaracao = 1u << 9, ///< an input of the declaration file's INCLUI_ATU_ZORV
    TabelaCatalogo = 1u << 10,   ///< a column of the catalogue's ZORVS as well
};

struct Coluna {
    const char* nome; ///< the ZORVS column
    Tipo tipo;
    int tamanhoColuna;        ///< its declared length (text columns), in every schema that has it
    const char* registro;     ///< the layout record that carries it (null: none)
    const char* campo;        ///< its field there
    int tamanho;              ///< the field's length in the layout, typed in the edit
    bool ni;                  ///< a CPF or CNPJ, stored without its two check digits
    Obj codigo;               ///< the field code of its findings
    const char* controle;     ///< the edit of the declarant page (null: none)
    Contato contato;          ///< the responsible person's value it keeps
    const char* responsaveis; ///< its column in the catalogue's RESPONSAVEIS (null: none)
    unsigned lugares;         ///< Lugar
};

constexpr Tipo TX = Tipo::Texto;
constexpr Tipo NU = Tipo::Numero;
constexpr Tipo DT = Tipo::Data;
constexpr unsigned kTodos = Colecao | Encontrado | Restauracao | Importacao | Gravacao;
constexpr unsigned kCatalogo = EntradaCatalogo | TabelaCatalogo;
constexpr unsigned kEntradas = EntradaCatalogo | EntradaDeclaracao;

// The order is the catalogue procedure's.
inline constexpr Coluna kColunas[] = {
    {"ZORV_DK", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Importacao | kCatalogo},
    {"AN_RETENCA", TX, 4, "ZORV", "Ano-calendário", 4, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Encontrado | Restauracao | Importacao | kCatalogo | kEntradas},
    {"DATA_GERA", DT, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Encontrado | Restauracao | Importacao | kCatalogo | kEntradas},
    {"DATA_EVENTO", DT, 0, "DECPF", "Data_de_Evento", 8, false, Obj::Evento, nullptr, Contato::Nenhum,
     nullptr, kTodos | kCatalogo | kEntradas},
    {"TIPO_EVENTO", NU, 0, "DECPF", "Tipo_de_Evento", 1, false, Obj::Nenhum, nullptr, Contato::Nenhum,
     nullptr, kTodos | kCatalogo | kEntradas},
    {"IN_RETIFIC", TX, 1, "ZORV", "Indicador_de_retificadora", 1, false, Obj::Tipo, nullptr, Contato::Nenhum,
     nullptr, Colecao | Encontrado | Restauracao | Importacao | kCatalogo | kEntradas},
    {"IN_ENCERRA", TX, 2, nullptr, nullptr, 0, false, Obj::SituacaoEspecial, nullptr, Contato::Nenhum,
     nullptr, kTodos | kCatalogo | kEntradas},
    {"NR_DISQUETES", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Encontrado | Restauracao | Importacao | kCatalogo | kEntradas},
    {"NR_ESTABES", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Encontrado | Restauracao | Importacao | kCatalogo | kEntradas},
    {"IN_GERACAO", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Encontrado | Importacao | kCatalogo | kEntradas},
    {"IN_ADM_FC", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     kTodos | kCatalogo | kEntradas},
    {"IN_ADVOGADO", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     kTodos | kCatalogo | kEntradas},
    {"NR_RECIBO", TX, 12, "ZORV", "Número_do_recibo", 12, false, Obj::Nenhum, "DeNrRecibo", Contato::Nenhum,
     nullptr, Colecao | Encontrado | Importacao | kCatalogo | kEntradas},
    {"IN_SERVICONOTARIAL", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     kTodos | kCatalogo | kEntradas},
    {"IN_COPA", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     kTodos | kCatalogo | kEntradas},
    {"IN_PLANOSAUDE", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     kTodos | kCatalogo | kEntradas},
    {"IN_REMESSA", TX, 1, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     kTodos | kCatalogo | kEntradas},
    {"IN_LUCDIV", TX, 1, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Encontrado | Restauracao | Importacao | kCatalogo | kEntradas},
    {"IN_PAGTITMIC", TX, 1, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Encontrado | Restauracao | Importacao | kCatalogo | kEntradas},
    {"IN_OSTENSIVO", TX, 1, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     kTodos | kCatalogo | kEntradas},
    {"SCP", TX, 1, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Importacao | kCatalogo},
    {"IN_NATUREZADECLAR", NU, 0, "DECPJ", "Natureza_do_Declarante", 1, false, Obj::Natureza, nullptr,
     Contato::Nenhum, nullptr, kTodos | kCatalogo | kEntradas},
    {"IN_PF_PJ", TX, 1, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     kTodos | kCatalogo | kEntradas},
    {"NR_PF_PJ", TX, 12, "DECPJ", "CNPJ", 14, true, Obj::Ni, nullptr, Contato::Nenhum, nullptr,
     kTodos | kCatalogo | kEntradas},
    {"NM_NM_EMPR", TX, 150, "DECPJ", "Nome_Empresarial", 150, false, Obj::Nome, "DeNome", Contato::Nenhum,
     nullptr, kTodos | kCatalogo | kEntradas},
    {"NR_EST_RESP", TX, 4, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Encontrado | Importacao | kCatalogo | kEntradas},
    {"RESP_NO_CNPJ", TX, 9, "DECPJ", "CPF_responsável_perante_o_CNPJ", 11, true, Obj::RespCnpj,
     "DeRespNoCnpj", Contato::Nenhum, nullptr,
     Colecao | Encontrado | Importacao | Gravacao | kCatalogo | kEntradas},
    {"RESP_PF", TX, 9, "RESPO", "CPF", 11, true, Obj::RespCpf, nullptr, Contato::Cpf, "NR_PF",
     kTodos | Responsaveis | kCatalogo | kEntradas},
    {"NM_RESP", TX, 85, "RESPO", "Nome", 60, false, Obj::RespNome, "DeNomeResp", Contato::Nome, "NM_RESP",
     Encontrado | Importacao | Gravacao | Responsaveis | kEntradas},
    {"ED_DDD", TX, 4, "RESPO", "DDD", 2, false, Obj::RespDDD, "DeDDD", Contato::DDD, "ED_DDD",
     Encontrado | Importacao | Gravacao | Responsaveis | kEntradas},
    {"ED_TELEFONE", TX, 9, "RESPO", "Telefone", 9, false, Obj::RespTelefone, "DeTelefone", Contato::Telefone,
     "ED_TELEFONE", Encontrado | Importacao | Gravacao | Responsaveis | kEntradas},
    {"ED_RAMAL", TX, 6, "RESPO", "Ramal", 6, false, Obj::Nenhum, "DeRamal", Contato::Ramal, "ED_RAMAL",
     Encontrado | Importacao | Gravacao | Responsaveis | kEntradas},
    {"ED_FAX", TX, 9, "RESPO", "Fax", 9, false, Obj::RespFax, "DeFax", Contato::Fax, "ED_FAX",
     Encontrado | Importacao | Gravacao | Responsaveis | kEntradas},
    {"ED_EMAIL", TX, 80, "RESPO", "E-mail", 50, false, Obj::RespEmail, "DeEmail", Contato::Email, "ED_EMAIL",
     Encontrado | Importacao | Gravacao | Responsaveis | kEntradas},
    {"ARQUIVO", TX, 60, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Importacao | kCatalogo},
    // Not catalogue inputs: the declaration's kind, and the status a backup copies in.
    {"IN_TIPO", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Importacao | EntradaDeclaracao},
    {"IN_STATUS", NU, 0, nullptr, nullptr, 0, false, Obj::Nenhum, nullptr, Contato::Nenhum, nullptr,
     Colecao | Restauracao | TabelaCatalogo},
};

constexpr std::size_t Quantos(unsigned lugar) {
    std::size_t n = 0;
    for (const Coluna& c : kColunas)
        n += (c.lugares & lugar) ? 1 : 0;
    return n;
}

// The column names that go to `lugar`, in the description's order; the
// responsible person's columns (the CPF first); the length typed in the edit
// `controle` of the declarant page (0: no such edit); the value of the
// responsible person a column keeps, as stored; and the responsible person's
// values from a stored row, each read by `coluna`, recording what each
// refuses (the fax keeps the phone's area code).
inline std::span<const Coluna> Colunas() {
    return kColunas;
}

inline QStringList Nomes(unsigned lugar) {
    QStringList out;
    for (const Coluna& c : kColunas)
        if (c.lugares & lugar)
            out.append(QString::fromLatin1(c.nome));
    return out;
}

inline QStringList NomesContatos() {
    QStringList out;
    for (const Coluna& c : kColunas)
        if (c.contato != Contato::Nenhum)
            out.append(QString::fromLatin1(c.nome));
    return out;
}

inline int TamanhoDoControle(QStringView controle) {
    for (const Coluna& c : kColunas)
        if (c.controle && controle == QLatin1StringView(c.controle))
            return c.tamanho;
    return 0;
}

inline QString TextoDoContato(const TResponsavel& r, Contato contato) {
    switch (contato) {
    case Contato::Nenhum:
        break;
    case Contato::Cpf:
        return r.GetNiBase();
    case Contato::Nome:
        return r.Nome.GetTexto();
    case Contato::DDD:
        return r.Telefone.DDD.GetTexto();
    case Contato::Telefone:
        return r.Telefone.Numero.GetTexto();
    case Contato::Ramal:
        return r.Telefone.Ramal.GetTexto();
    case Contato::Fax:
        return r.Fax.Numero.GetTexto();
    case Contato::Email:
        return r.Email.GetTexto();
    }
    return QString();
}

inline void CarregaContatos(TResponsavel& r, const std::function<QString(const char* coluna)>& coluna) {
    for (const Coluna& c : kColunas) {
        const QString valor = c.contato == Contato::Nenhum ? QString() : coluna(c.nome);
        switch (c.contato) {
        case Contato::Nenhum:
            break;
        case Contato::Cpf:
            r.AtribuiBaseRegistrandoErro(valor);
            break;
        case Contato::Nome:
            r.Nome.SetTextoRegistrandoErro(valor);
            break;
        case Contato::DDD:
            r.Telefone.DDD.SetTextoRegistrandoErro(valor);
            break;
        case Contato::Telefone:
            r.Telefone.Numero.SetTextoRegistrandoErro(valor);
            break;
        case Contato::Ramal:
            r.Telefone.Ramal.SetTextoRegistrandoErro(valor);
            break;
        case Contato::Fax:
            // The fax has no area code of its own: it takes the phone's.
            r.Fax.Numero.SetTextoRegistrandoErro(valor);
            for (const Coluna& ddd : kColunas)
                if (ddd.contato == Contato::DDD)
                    r.Fax.DDD.SetTextoRegistrandoErro(coluna(ddd.nome));
            break;
        case Contato::Email:
            r.Email.SetTextoRegistrandoErro(valor);
            break;
        }
    }
}

} // namespace cabecalho

} // namespace zorv
