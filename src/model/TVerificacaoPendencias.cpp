/*
 * Runs the checks over a list of declaration keys and keeps what they write as rows of a Qt table
 * model. ExecutaVerificacao loads each declaration, writes its heading and passes itself to the
 * checks as IVerificacao, whose Escreve methods add headings and whose DescarregaErros turns the
 * shared error list into rows and counters. A stop, from the button or the errors limit, only sets
 * a flag that is read through Interrompida. However the key loop ends, finaliza closes the run and
 * derives its result from the flags and counters.
 */
#include "model/TVerificacaoPendencias.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "model/CodigoObjeto.h"
#include "model/CodecNi.h"
#include "model/TArquivoIni.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TFabricaColecoes.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "platform/hooks/TPedidoParada.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

const QString kSecaoIni = QStringLiteral("Verificacao de Pendencia");
const QString kChaveIni = QStringLiteral("exibirAvisos");
const QString kCinco = QStringLiteral("     ");

// Blanks count as empty. EscreveLinha drops an empty text but lets one of blanks through, and such
// a row acts as a separator: it cannot be located, and finaliza removes it from the end of the
// list.
bool descricaoVazia(const QString& descricao) {
    return descricao.trimmed().isEmpty();
}

} // namespace

TVerificacaoPendencias::TVerificacaoPendencias(QObject* parent)
    : QAbstractTableModel(parent), m_textoStop(TextoStopUsuario()) {
    // Only a stored "0" turns the warnings off; a missing setting reads as "1", and other texts
    // count as on.
    m_mostrarAvisos = TArquivoIni::LeString(kSecaoIni, kChaveIni, QStringLiteral("1")) != QStringLiteral("0");
    m_fnVerifica = [](TZorv& zorv, TErros& erros, IVerificacao& verificacao, int& contador) {
        return zorv.Verifica(erros, verificacao, contador);
    };
}

TVerificacaoPendencias::~TVerificacaoPendencias() {
    m_verificacaoAtiva = false;
    // The rows of the last run reach the file when the frame goes.
    if (!m_linhas.empty())
        GravaArquivo();
}

QString TVerificacaoPendencias::CaminhoArquivo() {
    return QDir(DiretorioDados()).filePath(QStringLiteral("Verifica.xml"));
}

QString TVerificacaoPendencias::TextoMens() {
    return QStringLiteral(
        "Os ERROS impedem a gravação da declaração para entrega à QXA, enquanto os AVISOS são "
        "apenas alertas de pendências que não impedem a gravação da mesma.");
}

QString TVerificacaoPendencias::TextoStopUsuario() {
    return QStringLiteral("Verificação de pendências interrompida pelo usuário! ");
}

// Used as the stop label and not as a row, so it has no two-digit prefix.
QString TVerificacaoPendencias::TextoLimiteErros() {
    return QStringLiteral("Verificação interrompida! Limite de ") + QString::number(TErros::MaxErros()) +
           QStringLiteral(" erros para uma declaração");
}

// Written to the list as a heading, so it starts with the two digits that Dica cuts off.
QString TVerificacaoPendencias::TextoLimiteAvisos() {
    return QStringLiteral("08ATINGIDOS ") + QString::number(TErros::MaxAvisos()) +
           QStringLiteral(" AVISOS! AGORA SOMENTE ERROS SERÃO MOSTRADOS.");
}

// ---- The run ----------------------------------------------------------------

void TVerificacaoPendencias::ExecutaVerificacao(int& contador) {
    m_inicio = QDateTime::currentDateTime();
    // The previous run's rows go to the file before the list starts empty.
    if (!m_linhas.empty())
        GravaArquivo();
    // The reset pair makes attached views drop their indexes; clearing the vector outside it would
    // leave them with rows that no longer exist.
    beginResetModel();
    m_linhas.clear();
    endResetModel();
    m_naoEncontradas.clear();
    // Set before the early return below, so a run that cannot create its file does not keep the
    // previous result and SemPendencias answers false.
    m_resultado = Resultado::Incompleta;
    // Writing the emptied list shows whether the file can be created before any check has run.
    if (!GravaArquivo()) {
        uiHooks().showMessage(QStringLiteral("Não foi possível criar o arquivo ") +
                                  QDir::toNativeSeparators(CaminhoArquivo()) + u'.',
                              QStringLiteral("Erro"), UiHooks::IconError);
        return;
    }

    contador = 0;
    m_interrompida = false;
    m_terminada = false;
    m_labelStopVisivel = false;
    m_textoStop = TextoStopUsuario();
    // The stop pair stays greyed until a declaration is found; SetTerminada(false) then activates
    // it.
    m_parRelatorio = EstadoPar::Ativo;
    m_parPosicionar = m_usaPosicionar ? EstadoPar::Cinza : EstadoPar::Oculto;
    m_parParar = m_mostraParar ? EstadoPar::Cinza : EstadoPar::Oculto;
    m_compacto = !m_usaPosicionar && !m_mostraParar;
    // One warnings budget for the whole run: every list made while it lives takes it.
    const TErros::Execucao execucao;
    // Made after `execucao`, because a list takes the run's warnings budget only if it is created
    // while that object lives.
    m_erros = std::make_unique<TErros>(true);
    m_quantidadeErros = 0;
    m_quantidadeAvisos = 0;
    m_verificados = 0;
    m_limiteAvisosEscrito = false;
    // Starts true and can only fall: one declaration whose checks do not answer clean is enough.
    m_todasLimpas = true;
    m_falhou = false;
    m_declaracoesVerificadas = 0;
    Q_EMIT estadoMudou();
    Q_EMIT contadoresMudaram();
    // Lets the views show the cleared counters before the loop occupies the thread.
    uiHooks().pumpEvents();
    uiHooks().setBusy(true);

    try {
        // The work declaration's own list counts its warnings in the run's budget.
        TErros errosDeclaracao(true);
        // Declared after `errosDeclaracao` so that it is destroyed first, since it is given a
        // pointer to that list.
        TZorv zorv;
        zorv.SetErros(&errosDeclaracao);
        // Works on a local copy, so the default look-up is made anew for each run and is not
        // stored in the member.
        FnLocaliza localiza = m_fnLocaliza;
        if (!localiza)
            localiza = TFabricaColecoes::Atual().CriaLocalizaCatalogo();
        zorv.TempoDecorrido();
        bool primeira = true;
        quint8 naturezaReferencia = TZorv::SemNatureza;
        for (const QString& chave : m_declaracoes) {
            if (Interrompida())
                break;
            // The same lists and declaration object serve all keys in turn, so what the previous
            // key left must go before the next one is loaded.
            m_erros->Limpa();
            errosDeclaracao.Limpa();
            zorv.Limpa();
            bool encontrada = false;
            try {
                // The first four characters are the year and the rest is the base: "202312345678"
                // gives "2023" and "12345678".
                zorv.SetAnoCalendario(chave.left(4));
                // After the year, the base: at most a CNPJ's, a CPF's passes whole.
                zorv.GetContribuinte().AtribuiBase(codecni::BaseCnpj(QStringView(chave).mid(4)));
                encontrada = localiza(zorv);
            } catch (const TErro&) {
                // A malformed key names no declaration.
                encontrada = false;
            }
            // A key that is not found does not stop the loop, but it makes the final result
            // Incompleta even when the other declarations are clean.
            if (!encontrada) {
                m_naoEncontradas.append(chave);
            } else {
                SetTerminada(false);
                const QString ni = zorv.GetContribuinte().GetNiFormatado();
                EscreveDeclaracao(ni, zorv.GetContribuinte().Nome.GetTexto(), zorv.GetAnoCalendario());
                const quint8 natureza = zorv.GetCodigoNatureza();
                // The reference comes from the first declaration found, which need not be the
                // first key. With natures 5, 5 and 7, the third adds the divergence error. It
                // enters the list before the checks run and becomes a row when DescarregaErros
                // reads the list.
                if (primeira)
                    naturezaReferencia = natureza;
                else if (natureza != naturezaReferencia)
                    m_erros->Adiciona(TErro(Msg::DivergenciaNaturezaDeclaranteEntreEstabelecimentos,
                                            QString(), TErro::Erro, TErro::BotaoOk, 0, zorv.GetFonteDk(), ni,
                                            Obj::Natureza));
                primeira = false;
                ++m_declaracoesVerificadas;
                // `contador` is set to 0 once per run and not per declaration, so the checks can
                // go on counting from one to the next.
                if (!m_fnVerifica(zorv, *m_erros, *this, contador))
                    m_todasLimpas = false;
                // After a stop the checks may have ended early, so the value from the last
                // declaration that was not interrupted stays.
                if (!Interrompida())
                    m_socioOstensivo = zorv.GetSocioOstensivo();
            }
            m_textoTempo = zorv.TempoDecorrido();
        }
    } catch (...) {
        // Set before finaliza, which reads it to answer Incompleta. The closing steps must come
        // before the rethrow, or the busy state and the error list would outlast the run.
        m_falhou = true;
        finaliza();
        throw;
    }
    finaliza();
}

void TVerificacaoPendencias::finaliza() {
    // From here on Erros() returns null and DescarregaErros returns false without doing anything.
    m_erros.reset();
    SetTerminada(true);
    uiHooks().setBusy(false);
    // The separator after the last declaration closes nothing.
    if (!m_linhas.empty() && descricaoVazia(m_linhas.back().Descricao)) {
        const int ultima = int(m_linhas.size()) - 1;
        beginRemoveRows(QModelIndex(), ultima, ultima);
        m_linhas.pop_back();
        endRemoveRows();
    }
    // The order decides: an incomplete run comes before its errors, so one key not found plus
    // three errors gives Incompleta, not ComErros. An empty key list also ends here, because no
    // declaration was verified.
    if (m_falhou || Interrompida() || !m_naoEncontradas.isEmpty() || m_declaracoesVerificadas == 0)
        m_resultado = Resultado::Incompleta;
    else if (m_quantidadeErros > 0)
        m_resultado = Resultado::ComErros;
    else if (!m_todasLimpas)
        // The checks did not answer clean although nothing was counted.
        m_resultado = Resultado::Incompleta;
    else
        m_resultado = Resultado::Limpa;
    // SetTerminada has already signalled, but before the result was known; this second signal lets
    // listeners read the final one.
    Q_EMIT estadoMudou();
}

// ---- State --------------------------------------------------------------------

void TVerificacaoPendencias::paresAoTerminar() {
    // Pairs that are not used stay hidden. For the others, the end of a run greys the stop button
    // and makes the report and locating available.
    m_parParar = m_mostraParar ? EstadoPar::Cinza : EstadoPar::Oculto;
    m_parRelatorio = EstadoPar::Ativo;
    m_parPosicionar = m_usaPosicionar ? EstadoPar::Ativo : EstadoPar::Oculto;
}

// The flag belongs to this object and is cleared by the next run. The stop request belongs to the
// program, so SetInterrompida(false) does not withdraw it.
bool TVerificacaoPendencias::Interrompida() const {
    return m_interrompida || TPedidoParada::Solicitada();
}

void TVerificacaoPendencias::SetTerminada(bool valor) {
    m_terminada = valor;
    if (valor) {
        paresAoTerminar();
    } else {
        // While a declaration is being verified, the report gives way to the stop button. Where
        // the stop pair is not used, the report stays active.
        m_parParar = m_mostraParar ? EstadoPar::Ativo : EstadoPar::Oculto;
        m_parRelatorio = m_mostraParar ? EstadoPar::Cinza : EstadoPar::Ativo;
        m_parPosicionar = m_usaPosicionar ? EstadoPar::Cinza : EstadoPar::Oculto;
    }
    Q_EMIT estadoMudou();
}

// Setting it true changes the pairs as the button does, but does not show the stop label. Setting
// it false leaves the pairs as they are.
void TVerificacaoPendencias::SetInterrompida(bool valor) {
    m_interrompida = valor;
    if (valor)
        paresAoTerminar();
    Q_EMIT estadoMudou();
}

// Does not end the run by itself: work goes on until the key loop or the checks next ask
// Interrompida. A caller that wants another label text must set it first, because the signal makes
// the views read it.
void TVerificacaoPendencias::BbStopClick() {
    m_interrompida = true;
    m_labelStopVisivel = true;
    paresAoTerminar();
    Q_EMIT estadoMudou();
    uiHooks().pumpEvents();
}

void TVerificacaoPendencias::SetMostrarAvisos(bool valor) {
    m_mostrarAvisos = valor;
    TArquivoIni::GravaString(kSecaoIni, kChaveIni, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- Rows and locating -----------------------------------------------------------

void TVerificacaoPendencias::SelecionaLinha(int linha) {
    // An index outside the list, such as -1 for no selection, counts as a row that cannot be
    // located, like headings and separators.
    const bool achado = linha >= 0 && linha < int(m_linhas.size()) && !m_linhas[linha].Cabecalho() &&
                        !descricaoVazia(m_linhas[linha].Descricao);
    m_mostraPosicionar = achado;
    // During a run nothing can be located: the pair stays greyed.
    if (m_usaPosicionar && m_terminada)
        m_parPosicionar = achado ? EstadoPar::Ativo : EstadoPar::Cinza;
    Q_EMIT estadoMudou();
}

// Leaves out the two-digit prefix: "08ATINGIDOS" gives "ATINGIDOS". The flag tested first comes
// from the last SelecionaLinha, so there is no hint while the current row cannot be located.
QString TVerificacaoPendencias::Dica(int linha) const {
    if (!m_mostraPosicionar || linha < 0 || linha >= int(m_linhas.size()))
        return QString();
    return m_linhas[linha].Descricao.mid(2, LarguraDescricao - 2);
}

// The pair's state follows the selected row, while `linha` may be another one, so the row itself
// is tested again.
bool TVerificacaoPendencias::PodePosicionar(int linha) const {
    if (m_semPosicionar || !m_terminada || !m_usaPosicionar || m_parPosicionar != EstadoPar::Ativo)
        return false;
    if (linha < 0 || linha >= int(m_linhas.size()))
        return false;
    const TLinhaVerificacao& l = m_linhas[linha];
    return !l.Cabecalho() && !descricaoVazia(l.Descricao);
}

bool TVerificacaoPendencias::Posiciona(int linha) {
    if (!PodePosicionar(linha) || !m_aoPosicionar)
        return false;
    const TLinhaVerificacao& l = m_linhas[linha];
    // The callback receives references to the row's own texts, so it must not change the list
    // while it still reads them.
    m_aoPosicionar(l.APertence, l.QuemEh, ObjetoDoNumero(quint8(l.Objeto)));
    return true;
}

// Writes a field description followed by one ROW element per row. QSaveFile collects the output
// apart from the target, so the existing file is replaced only when commit succeeds.
bool TVerificacaoPendencias::GravaArquivo() const {
    QDir().mkpath(DiretorioDados());
    QSaveFile arquivo(CaminhoArquivo());
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&arquivo);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    // The attributes go to the empty element opened just before them. A width of 0 means that the
    // field has none, as for the two numeric fields.
    const auto campo = [&xml](const QString& nome, const QString& tipo, int largura) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), nome);
        xml.writeAttribute(QStringLiteral("fieldtype"), tipo);
        if (largura > 0)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(largura));
    };
    campo(QStringLiteral("DESCRICAO"), QStringLiteral("string"), LarguraDescricao);
    campo(QStringLiteral("A_QUEM_PERTENCE"), QStringLiteral("string"), LarguraChave);
    campo(QStringLiteral("QUEM_EH"), QStringLiteral("string"), LarguraChave);
    campo(QStringLiteral("GRAVIDADE"), QStringLiteral("i2"), 0);
    campo(QStringLiteral("OBJETO"), QStringLiteral("i2"), 0);
    xml.writeEndElement(); // FIELDS
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const TLinhaVerificacao& l : m_linhas) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        // Empty texts are null: no attribute.
        if (!l.Descricao.isEmpty())
            xml.writeAttribute(QStringLiteral("DESCRICAO"), l.Descricao);
        if (!l.APertence.isEmpty())
            xml.writeAttribute(QStringLiteral("A_QUEM_PERTENCE"), l.APertence);
        if (!l.QuemEh.isEmpty())
            xml.writeAttribute(QStringLiteral("QUEM_EH"), l.QuemEh);
        xml.writeAttribute(QStringLiteral("GRAVIDADE"), QString::number(l.Gravidade));
        xml.writeAttribute(QStringLiteral("OBJETO"), QString::number(l.Objeto));
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    xml.writeEndDocument();
    // After a write error commit is not called, and the file from the last successful save
    // remains.
    return !xml.hasError() && arquivo.commit();
}

// ---- Row writers ----------------------------------------------------------------

void TVerificacaoPendencias::acrescenta(TLinhaVerificacao linha) {
    // Cutting here gives the screen and the file the same text. The two-digit prefix counts
    // towards the 300 characters, which leaves 298 for the message.
    linha.Descricao.truncate(LarguraDescricao);
    const int n = int(m_linhas.size());
    // The model must announce the new row's index before the vector grows; `n` is the old size and
    // therefore the new row's position.
    beginInsertRows(QModelIndex(), n, n);
    m_linhas.push_back(std::move(linha));
    endInsertRows();
}

void TVerificacaoPendencias::cabecalho(const QString& descricao, const QString& pertence,
                                       const QString& quemEh) {
    // A heading has no error type or object, so it carries 255 in both number columns.
    acrescenta({descricao, pertence, quemEh, 255, 255});
}

// Turns the entries of the run's list into rows and counts them by type. The list is not emptied
// here. The answer is true only when this call wrote the warnings-limit heading.
bool TVerificacaoPendencias::DescarregaErros() {
    if (!m_erros)
        return false;
    bool escreveuLimite = false;
    for (const auto& entrada : *m_erros) {
        const TErro& e = *entrada;
        if (e.Tipo() == TErro::Erro) {
            ++m_quantidadeErros;
            Q_EMIT contadoresMudaram();
            if (m_quantidadeErros >= TErros::MaxErros()) {
                // The text must be in place before BbStopClick, which signals the views to read
                // it. The remaining entries are not read any more.
                m_textoStop = TextoLimiteErros();
                BbStopClick();
                return escreveuLimite;
            }
        } else {
            // Past the budget a warning is neither listed nor counted.
            if (m_limiteAvisosEscrito)
                continue;
            ++m_quantidadeAvisos;
            Q_EMIT contadoresMudaram();
        }
        // Warnings hidden by the setting were already counted above, so the totals and the limit
        // do not depend on it.
        if (e.Tipo() == TErro::Erro || m_mostrarAvisos) {
            // The person filling in the declaration belongs to the declaration.
            const bool objetoDoDeclarante = e.Objeto() >= Obj::RespCpf && e.Objeto() <= Obj::RespEmail;
            // The type is padded to two digits, so a type numbered 1 puts "01" before the message
            // and the text has the same layout as a heading.
            acrescenta({QStringLiteral("%1").arg(int(e.Tipo()), 2, 10, QLatin1Char('0')) + e.GetMensagem(),
                        objetoDoDeclarante ? QStringLiteral("1") : e.Pertence(), e.QuemEh(), int(e.Tipo()),
                        int(NumeroObjeto(e.Objeto()))});
        }
        // Tested after the warning's own row. With a limit of 3, the third warning is still
        // listed, the heading follows it, and later warnings are skipped while errors go on. The
        // flag keeps the heading from being written twice.
        if (m_quantidadeAvisos == TErros::MaxAvisos() && !m_limiteAvisosEscrito) {
            uiHooks().setBusy(true);
            cabecalho(TextoLimiteAvisos());
            m_limiteAvisosEscrito = true;
            uiHooks().setBusy(false);
            escreveuLimite = true;
        }
    }
    return escreveuLimite;
}

void TVerificacaoPendencias::EscreveLinha(const QString& texto) {
    // Only a text of length zero is dropped; one made of blanks becomes a separator row.
    if (texto.isEmpty())
        return;
    cabecalho(texto);
}

void TVerificacaoPendencias::EscreveFundo(const QString& ni, const QString& nome) {
    // The leading digits are part of the stored text, here and in the other headings, and also
    // reach the file.
    cabecalho(QStringLiteral("09") + ni + kCinco + nome + kCinco +
              QStringLiteral("Fundos ou clubes de investimentos"));
}

void TVerificacaoPendencias::EscreveProcesso(const QString& texto1, const QString& texto2) {
    // The only heading that fills the two key columns; in the others they stay empty and are left
    // out of the file.
    cabecalho(QStringLiteral("11") + texto1 + kCinco + QStringLiteral("Processo ") + texto2,
              QStringLiteral("1"), QStringLiteral("2"));
}

void TVerificacaoPendencias::EscreveDeclaracao(const QString& ni, const QString& nome, const QString& ano) {
    cabecalho(QStringLiteral("08") + ni + kCinco + nome + kCinco + QStringLiteral("Ano-calendário: ") + ano);
    // Stays true after the run has ended; only the destructor takes it back.
    m_verificacaoAtiva = true;
}

void TVerificacaoPendencias::EscreveRemessas() {
    cabecalho(QStringLiteral("09Rendimentos pagos a residentes ou domiciliados no exterior"));
}

void TVerificacaoPendencias::EscreveBeneficiario(const QString& nome) {
    cabecalho(QStringLiteral("10Beneficiário - ") + nome);
}

void TVerificacaoPendencias::EscreveOperadora(const QString& cnpj) {
    cabecalho(QStringLiteral("30") + cnpj +
              QStringLiteral("  Plano privado de assistência à saúde - coletivo empresarial"));
}

void TVerificacaoPendencias::EscreveBeneficiarioRra(const QString& texto) {
    cabecalho(QStringLiteral("13") + texto);
}

void TVerificacaoPendencias::EscreveRra(const QString& origem) {
    cabecalho(QStringLiteral("11Rendimentos recebidos acumuladamente - ") + origem);
}

void TVerificacaoPendencias::AtualizaVerificados(int numero) {
    m_verificados = numero;
    Q_EMIT contadoresMudaram();
    // Handling events here lets a click on the stop button arrive in the middle of the checks, so
    // Interrompida can change its answer during this call.
    uiHooks().pumpEvents();
}

// ---- Model ------------------------------------------------------------------------

int TVerificacaoPendencias::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int TVerificacaoPendencias::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : QuantidadeColunas;
}

QVariant TVerificacaoPendencias::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    const TLinhaVerificacao& l = m_linhas[index.row()];
    // Display and edit get the same value; for other roles, such as colour or alignment, the view
    // uses its defaults.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case DESCRICAO:
        return l.Descricao;
    case A_QUEM_PERTENCE:
        return l.APertence;
    case QUEM_EH:
        return l.QuemEh;
    case GRAVIDADE:
        return l.Gravidade;
    case OBJETO:
        return l.Objeto;
    default:
        return {};
    }
}

QVariant TVerificacaoPendencias::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // `section` indexes this array, so its order and length must follow the Coluna enum. The same
    // names are the field names written by GravaArquivo.
    static const char* const nomes[] = {"DESCRICAO", "A_QUEM_PERTENCE", "QUEM_EH", "GRAVIDADE", "OBJETO"};
    if (section < 0 || section >= QuantidadeColunas)
        return {};
    return QString::fromLatin1(nomes[section]);
}

} // namespace zorv
