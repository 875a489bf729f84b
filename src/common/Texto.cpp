#include "common/Texto.h"

#include <QDir>
#include <QFileInfo>
#include <QStringConverter>

#include "common/Session.h"
#include "files/ArquivoSaida.h"
#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz {

ErroExecucao ErroExecucao::de(const DatabaseError& erro) {
    // A lock reaches the error box only from a read (a write's is told in its sentence), where
    // the write-lock sentence would be wrong: the box says what the server said.
    return {erro.nativeCode().isEmpty() ? QStringLiteral("0") : erro.nativeCode(),
            erro.kind() == DbErrorKind::Locked ? erro.text() : erro.userMessage(), QStringLiteral("Database")};
}

ErroExecucao ErroExecucao::de(const std::exception& erro) {
    return {QStringLiteral("0"), QString::fromLocal8Bit(erro.what()), tituloAplicacao()};
}

QString MostraErro(const ErroExecucao& erro, const QString& contexto) {
    const QChar cr(QLatin1Char('\r'));
    QString texto = QStringLiteral("Error #  ") + erro.numero + cr + QStringLiteral("    ") + erro.descricao + cr +
                    QStringLiteral("    (Origem : ") + erro.origem + QStringLiteral(")") + cr +
                    QStringLiteral("  (Programa : ") + gSessao().gNomeForm + QStringLiteral(")") + cr;
    if (!contexto.trimmed().isEmpty()) texto += QStringLiteral("  ") + contexto + QStringLiteral(" ") + cr;
    // Qt breaks lines on LF only.
    QString mostrado = texto;
    mostrado.replace(cr, QLatin1Char('\n'));
    DialogService::instance().message(nullptr, mostrado, MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok, {});
    return texto;
}

QString MostraErro(const DatabaseError& erro, const QString& contexto) {
    return MostraErro(ErroExecucao::de(erro), contexto);
}

QString MostraErro(const std::exception& erro, const QString& contexto) {
    if (const auto* db = dynamic_cast<const DatabaseError*>(&erro)) return MostraErro(*db, contexto);
    return MostraErro(ErroExecucao::de(erro), contexto);
}

QString appendSentence(const QString& text, const QString& sentence) {
    if (sentence.isEmpty()) return text;
    if (text.isEmpty()) return sentence;
    return text + (text.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(". ")) + sentence;
}

QString TiraApostrofo(QString& texto) {
    texto.replace(QLatin1Char('\''), QLatin1Char(' '));
    return texto;
}

QString TiraApostrofo(const QString& texto) {
    QString t = texto;
    return TiraApostrofo(t);
}

QString TiraEComercial(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('&'));
    return t;
}

QString TiraQuebrasLinha(QString& texto) {
    // Only the control character itself: blanking the one after it as well would eat the
    // first letter of the next line whenever a line ends with a lone LF or a TAB.
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto.at(i).unicode() < 32) texto[i] = QLatin1Char(' ');
    return texto;
}

QString TiraQuebrasLinha(const QString& texto) {
    QString t = texto;
    return TiraQuebrasLinha(t);
}

QString TiraPontos(QString& texto) {
    texto.remove(QLatin1Char('.'));
    return texto;
}

QString TiraPontos(const QString& texto) {
    QString t = texto;
    return TiraPontos(t);
}

QString SubstituiTexto(const QString& texto, const QString& procura, const QString& substituto, int inicio,
                       int quantidade, int modo) {
    if (procura.isEmpty() || quantidade == 0) return texto;
    const Qt::CaseSensitivity cs = modo == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString t = texto;
    qsizetype pos = t.indexOf(procura, qMax(inicio, 1) - 1, cs);
    int feitas = 0;
    while (pos >= 0 && (quantidade < 0 || feitas < quantidade)) {
        t.replace(pos, procura.size(), substituto);
        ++feitas;
        // Searching again from the start position would find the text again inside a
        // replacement that holds it, and never end.
        pos = t.indexOf(procura, pos + substituto.size(), cs);
    }
    return t;
}

QString SomenteDigitos(const QString& texto) {
    QString out;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

int PosicaoTexto(const QString& procurado, const QString& texto) {
    return int(texto.indexOf(procurado)) + 1;
}

QString CodificaUrlUtf8(const QString& texto) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray bytes = texto.toUtf8();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            out += QLatin1Char(char(b));
        } else {
            // Always two digits: "%A" for a line feed is no valid escape.
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0x0F]);
        }
    }
    return out;
}

QString PrefixoTitulo(const QString& caption) {
    QString out = kIdentificadorAplicacao.mid(4, 3) + QStringLiteral(" -");
    const qsizetype hifen = caption.indexOf(QLatin1Char('-'));
    if (hifen >= 0) out += caption.left(hifen + 1);
    return out + QLatin1Char(' ');
}

namespace {
bool existeComo(const QString& caminho) {
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    if (nome.contains(QLatin1Char('*')) || nome.contains(QLatin1Char('?'))) {
        const QDir pasta = info.dir();
        if (!pasta.exists()) return false;
        return !pasta.entryList({nome}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty();
    }
    return info.exists();
}
}  // namespace

bool ExisteCaminho(const QString& caminho) {
    // Any doubt answers false: a caller that goes on writing into a folder that is not
    // there loses the file.
    if (caminho.trimmed().isEmpty()) return false;
    if (existeComo(caminho)) return true;
    if (caminho.contains(QLatin1Char('\\'))) return existeComo(QString(caminho).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return false;
}

QString RemoveAcentos(const QString& texto) {
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(texto.size());
    for (QChar c : decomposto) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        out += c;
    }
    return out.normalized(QString::NormalizationForm_C);
}

QByteArray CodificaLatin1(const QString& texto, int* substituidos) {
    // One encoder for every text the program writes: the file-writer kit's.
    return CodificaTexto(texto, Codificacao::Latin1, substituidos);
}

QString DecodificaLatin1(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

}  // namespace vexqz
