#pragma once
// The standard error box and the text routines every window uses: cleaning typed
// values, substitution, digits, URL encoding, report-heading prefix, path checks,
// accent stripping and the single-byte encoding of the files the module writes.
//
// Routines that change a text in place take a QString&, change it and also return the
// result; each has a const overload for temporaries, which changes nothing but returns the
// same result.
#include <QByteArray>
#include <QString>
#include <exception>

namespace vexqz {

class DatabaseError;

// What the error box shows of a failure: its number, description and source.
struct ErroExecucao {
    QString numero;
    QString descricao;
    QString origem;

    static ErroExecucao de(const DatabaseError& erro);
    static ErroExecucao de(const std::exception& erro);
};

// Builds "Error #  " + number, CR, four blanks + description, CR, "    (Origem : " + source + ")", CR,
// "  (Programa : " + gNomeForm + ")", CR and, when the context is not blank, two blanks + context + one
// blank + CR; shows it in a box with OK only and no icon under the program's title, and returns it.
// The returned text keeps the CRs; the box shows them as line breaks. It ends nothing: the caller
// decides what follows.
QString MostraErro(const ErroExecucao& erro, const QString& contexto = {});
QString MostraErro(const DatabaseError& erro, const QString& contexto = {});
QString MostraErro(const std::exception& erro, const QString& contexto = {});

// The text followed by the sentence: ". " between them, only a blank when the text already
// ends in a full stop (a cause that is a sentence of its own, as a lost connection's), and
// the text alone when the sentence is empty.
QString appendSentence(const QString& text, const QString& sentence);

// Every apostrophe becomes one blank; the length is kept.
QString TiraApostrofo(QString& texto);
QString TiraApostrofo(const QString& texto);

// The text without any "&" (the accelerator marks of captions).
QString TiraEComercial(const QString& texto);

// Every character below code 32 becomes one blank, so the length is kept and CR LF
// gives two blanks. The character after a control character is kept.
QString TiraQuebrasLinha(QString& texto);
QString TiraQuebrasLinha(const QString& texto);

// The text without any ".".
QString TiraPontos(QString& texto);
QString TiraPontos(const QString& texto);

// Replaces up to quantidade occurrences (-1 all) of procura by substituto, searching from the 1-based
// position inicio; modo 0 compares exactly, any other mode without regard to case. The search goes on
// after each replacement, so a replacement holding the searched text is not searched again.
// The whole text is returned, the part before inicio unchanged.
QString SubstituiTexto(const QString& texto, const QString& procura, const QString& substituto, int inicio = 1,
                       int quantidade = -1, int modo = 0);

// Only the characters among "1234567890", in order.
QString SomenteDigitos(const QString& texto);

// 1-based position of the first occurrence of procurado in texto; 0 when absent.
int PosicaoTexto(const QString& procurado, const QString& texto);

// Each character as its UTF-8 bytes: ASCII letters and digits are kept, every other byte becomes
// "%" and two upper-case hexadecimal digits (a blank "%20", a line feed "%0A").
QString CodificaUrlUtf8(const QString& texto);

// Report heading prefix: "QZ" + " -" + the caption up to and including its first "-" (nothing of
// it when it has none) + " ".
QString PrefixoTitulo(const QString& caption);

// True when the path names an existing folder or file (a Windows path stored in the
// database is also tried with "/" for "\"); a wildcard in the last part matches any
// entry. A blank or unreadable path gives false.
bool ExisteCaminho(const QString& caminho);

// Letters without their accents ("ação" gives "acao"), for exports asked "without accents".
QString RemoveAcentos(const QString& texto);

// The text as ISO-8859-1 bytes. A character the encoding lacks is written as its letter without
// accent when that exists in ISO-8859-1, else as "?"; substituidos (when given) receives how many
// characters were replaced, so a writer can warn instead of losing them silently.
QByteArray CodificaLatin1(const QString& texto, int* substituidos = nullptr);
QString DecodificaLatin1(const QByteArray& bytes);

}  // namespace vexqz
