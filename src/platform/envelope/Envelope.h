#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace zorv::envelope {

// The envelope library: a block of named values appended after the last byte
// of a declaration file. Its text is ours; what readers rely on:
//   - it starts with "<envelope_zorv>" CR LF right after the data's last byte
//     (a line of its own when the data ends with a line break) and is the
//     file's tail, ending with the line "</envelope_zorv>" (CR LF), so its
//     size can be asked back;
//   - one line per value, in the order the values were first set:
//     <chave valor="..."/>, the value escaped (& < > " CR LF as entities);
//   - the line of "hash_arquivo" reads <hash_arquivo id valor="..."/>: it is
//     the only line holding "id valor=";
//   - a value is the text after the line's first double quote less the last
//     three characters ("/>" and the closing quote).
// Calls answer 0 or one of the codes below; Abrir answers a handle (> 0) or a
// code. Handles are closed with Fechar.

enum Codigo : int {
    Ok = 0,
    EnvelopeInexistente = -1,
    HandleInvalido = -2,
    ArquivoInexistente = -3,
    ErroGravacao = -4,
    BufferInsuficiente = -5,
    XmlMalFormatado = -6,
    EnvelopeDanificado = -7,
    AtributoNaoEncontrado = -8,
    VersaoNaoEncontrada = -9,
    // -100 .. -120: the value of that attribute is invalid (see CodigoAtributo).
};

/// Mode of Abrir that works on an existing declaration file.
inline constexpr int ModoArquivo = 1;

/// Opens a handle on an existing file (mode 1).
int Abrir(int modo, const QString& arquivo);
/// Releases the handle; the file is not touched.
int Fechar(int handle);
/// Forgets every value set on the handle.
int Limpar(int handle);
/// Sets a value (text in code page 1252).
int SetValor(int handle, const QString& chave, const QString& valor);
/// Sets a value from bytes, kept Base64-encoded.
int SetValorB64(int handle, const QString& chave, QByteArrayView dados);
/// Appends the envelope after the file's last byte; an envelope the file
/// already ends with is replaced. The file is replaced whole through
/// "<file>.<pid>.envelope" (same permissions): on any failure it stays as it was.
int SalvarEnvelope(int handle);
/// For a file that its writer keeps under a name of its own until it is
/// complete: appends the envelope in place, without copying the data, and
/// syncs the file. The bytes are those SalvarEnvelope writes. A file that
/// already ends with an envelope goes through SalvarEnvelope; on a failure
/// the file is cut back to the size it had.
int AnexarEnvelope(int handle);
/// Size in bytes of the envelope the file ends with; 0 when it has none.
qint64 GetTamanhoEnvelope(int handle);

/// The invalid-value code of a known attribute (-100 .. -120), or 0.
int CodigoAtributo(const QString& chave);

} // namespace zorv::envelope
