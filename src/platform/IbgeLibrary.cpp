/*
 * Answers look-ups of Brazilian municipalities by code or name through C-style routines, and keeps
 * a small ini configuration for them. All routines share the one Estado object: IBGE_Inicializar
 * must come first, and the others, except IBGE_UltimoRetorno, refuse to run until it has
 * succeeded. The searches load the two CSV lists on first use through carrega and scan them in
 * memory. Routines end in responde, ok or falha, which replace the kept last answer and write the
 * log, while copia moves text into the caller's buffer.
 */
#include "platform/IbgeLibrary.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>
#include <QTime>
#include <QVector>
#include <cstring>

#include "files/ArquivoSaida.h"

namespace vexqz::ibgelib {

namespace {

// One line of the municipality list. Both search forms of the name are worked out once at load
// time, so a search only has to convert the text it was given.
struct Municipio {
    int32_t codigo = 0;
    int codUF = 0;
    QString nome;
    QString uf;
    QString nomeNormalizado;  // for searches without regard to case and accents
    QString nomeSimples;      // for exact searches
};

using Secoes = QMap<QString, QMap<QString, QString>>;

struct Estado {
    bool inicializada = false;
    QString arqConfig;
    Secoes config;
    // UTF-8 bytes of the last answer or error message; empty after a routine that succeeded
    // without text.
    QByteArray ultimo;
    QString pastaDados = QStringLiteral(":/ibge");
    bool carregado = false;
    QVector<Municipio> municipios;
};

// The state is built on the first call and lives until the program ends, so settings and the
// loaded list outlast single calls.
Estado& estado() {
    static Estado e;
    return e;
}

// Readers lay a file over these values, so a key the file leaves out still has its default.
Secoes configPadrao() {
    Secoes s;
    s[QStringLiteral("Principal")][QStringLiteral("LogNivel")] = QStringLiteral("0");
    s[QStringLiteral("Principal")][QStringLiteral("LogPath")] = QString();
    s[QStringLiteral("IBGE")][QStringLiteral("IgnorarCaixaEAcentos")] = QStringLiteral("0");
    return s;
}

QString texto(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

void registraLog(const QString& linha) {
    const Estado& e = estado();
    // A level that is missing or is not a number converts to 0, which also means no log.
    if (e.config.value(QStringLiteral("Principal")).value(QStringLiteral("LogNivel")).toInt() <= 0) return;
    const QString pasta = e.config.value(QStringLiteral("Principal")).value(QStringLiteral("LogPath"));
    if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir()) return;
    QFile f(QDir(pasta).filePath(QStringLiteral("IBGE-%1.log").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))));
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    // A line the disk could not take whole goes entirely: the log never ends in half a line.
    const QByteArray texto = (QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + linha + QLatin1Char('\n')).toUtf8();
    // The size before the write is where the file is cut back to if the line does not go in whole.
    const qint64 antes = f.size();
    if (f.write(texto) != texto.size() || !f.flush() || f.size() != antes + texto.size()) f.resize(antes);
}

// Copies the answer into the caller's buffer (cut to its size, always NUL-terminated)
// and reports the full length; the answer is kept for IBGE_UltimoRetorno.
void copia(const QByteArray& resposta, char* buffer, int32_t* tamanho) {
    // Without a place for the length nothing is copied at all. With a null buffer or a size of 0
    // only the length is reported, so a caller can ask for the size first.
    if (!tamanho) return;
    if (buffer && *tamanho > 0) {
        // One byte is held back for the NUL. With a 10-byte buffer and a 25-byte answer, 9 bytes
        // and the NUL are written and *tamanho becomes 25. The length reported does not count the
        // NUL.
        const int n = qMin<qsizetype>(resposta.size(), *tamanho - 1);
        std::memcpy(buffer, resposta.constData(), size_t(n));
        buffer[n] = '\0';
    }
    *tamanho = int32_t(resposta.size());
}

int responde(const char* rotina, const QString& resposta, char* buffer, int32_t* tamanho) {
    Estado& e = estado();
    // The whole answer is stored before the cut copy is made, which is what lets
    // IBGE_UltimoRetorno deliver the rest. Lengths are counted on these UTF-8 bytes, not on
    // characters.
    e.ultimo = resposta.toUtf8();
    copia(e.ultimo, buffer, tamanho);
    registraLog(QStringLiteral("%1 -> %2 bytes").arg(QLatin1String(rotina)).arg(e.ultimo.size()));
    return 0;
}

// Ends a routine that has no text to give. Clearing the last answer keeps an older error from
// being read as the result of this call.
int ok(const char* rotina) {
    estado().ultimo.clear();
    registraLog(QStringLiteral("%1 -> 0").arg(QLatin1String(rotina)));
    return 0;
}

// The caller's buffer and length are left as they were; the message is reached through
// IBGE_UltimoRetorno.
int falha(const char* rotina, int status, const QString& mensagem) {
    estado().ultimo = mensagem.toUtf8();
    registraLog(QStringLiteral("%1 -> %2 %3").arg(QLatin1String(rotina)).arg(status).arg(mensagem));
    return status;
}

bool naoInicializada() { return !estado().inicializada; }
int recusaNaoInicializada(const char* rotina) {
    return falha(rotina, kErroNaoInicializada, QStringLiteral("Biblioteca não inicializada"));
}

// QMap walks its keys in order, so [IBGE] comes out before [Principal] whatever the order in the
// file read. Comment lines are not stored, so a file that is read and saved again loses them.
QString iniTexto(const Secoes& s) {
    QString out;
    for (auto it = s.cbegin(); it != s.cend(); ++it) {
        out += QLatin1Char('[') + it.key() + QStringLiteral("]\r\n");
        for (auto kv = it.value().cbegin(); kv != it.value().cend(); ++kv)
            out += kv.key() + QLatin1Char('=') + kv.value() + QStringLiteral("\r\n");
        out += QStringLiteral("\r\n");
    }
    return out;
}

// Merges the text into s: keys found replace the old values and all others stay. The caller
// decides what lies underneath, the defaults or the current settings.
void iniLe(const QString& textoIni, Secoes& s) {
    QString secao;
    const QStringList linhas = textoIni.split(QLatin1Char('\n'));
    for (QString l : linhas) {
        // Trimming also takes off the CR that splitting at LF leaves on files with CR LF.
        l = l.trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char(';'))) continue;
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
            secao = l.mid(1, l.size() - 2).trimmed();
            continue;
        }
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        // Drops lines without "=", lines with nothing before it, and keys that come before the
        // first section heading.
        if (igual <= 0 || secao.isEmpty()) continue;
        // The cut is at the first "=", so "LogPath=/a=b" gives the value "/a=b". The key is
        // trimmed but blanks right after the "=" stay in the value.
        s[secao][l.left(igual).trimmed()] = l.mid(igual + 1);
    }
}

bool iniArquivoLe(const QString& caminho, Secoes& s) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return false;
    iniLe(QString::fromUtf8(f.readAll()), s);
    return true;
}

// Creates the folder if needed. ErroArquivo is turned into false here, so the exported routines
// can answer with a status instead of letting it through.
bool iniArquivoGrava(const QString& caminho, const Secoes& s) {
    const QFileInfo fi(caminho);
    if (!QDir().mkpath(fi.absolutePath())) return false;
    try {
        ArquivoSaida::gravaInteiro(caminho, iniTexto(s).toUtf8());
        return true;
    } catch (const ErroArquivo&) {
        return false;
    }
}

QString caminhoOuInicial(const char* arq) {
    const QString p = texto(arq);
    return p.trimmed().isEmpty() ? estado().arqConfig : p;
}

// Letters without accents, upper case, apostrophes and hyphens as blanks, blanks
// collapsed: "Santa Bárbara d'Oeste" and "SANTA BARBARA D OESTE" compare equal.
QString normaliza(const QString& s) {
    // Form D splits an accented letter into the base letter and a combining mark, and the loop
    // then drops the mark: "á" becomes "a" plus an acute, and leaves "A".
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c == QLatin1Char('\'') || c == QLatin1Char('-') || c == QChar(0x2019)) out += QLatin1Char(' ');
        else out += c.toUpper();
    }
    return out.simplified();
}

QStringList linhasCsv(const QString& caminho, QString* erro) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("Lista de municípios não encontrada: %1").arg(caminho);
        return {};
    }
    QString t = QString::fromUtf8(f.readAll());
    if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
    QStringList linhas = t.split(QLatin1Char('\n'));
    // The first line is dropped unread. An empty file splits into one empty line, so it ends as an
    // empty list, which carrega reports as such.
    if (!linhas.isEmpty()) linhas.removeFirst();  // heading
    return linhas;
}

// Reads both lists once and returns at once on later calls. The result is built in a local list
// and stored only when complete, so after a failure carregado stays false and the next search
// tries again.
bool carrega(QString* erro) {
    Estado& e = estado();
    if (e.carregado) return true;
    const QDir pasta(e.pastaDados);
    QMap<int, QString> siglas;
    for (QString l : linhasCsv(pasta.filePath(QStringLiteral("estados.csv")), erro)) {
        const QStringList c = l.trimmed().split(QLatin1Char(','));
        if (c.size() >= 2) siglas.insert(c.at(0).toInt(), c.at(1));
    }
    if (siglas.isEmpty()) {
        // A message already set by linhasCsv, such as a file not found, is more exact and is kept.
        if (erro->isEmpty()) *erro = QStringLiteral("Lista de estados vazia");
        return false;
    }
    QVector<Municipio> lista;
    for (QString l : linhasCsv(pasta.filePath(QStringLiteral("municipios.csv")), erro)) {
        const QStringList c = l.trimmed().split(QLatin1Char(','));
        // The state code is the sixth column, so shorter lines cannot be used; this also skips the
        // empty line after a final line break.
        if (c.size() < 6) continue;
        Municipio m;
        m.codigo = c.at(0).toInt();
        m.nome = c.at(1);
        m.codUF = c.at(5).toInt();
        // States have to be read first for this join. A code missing from estados.csv leaves uf
        // empty, and a search limited to a state will then not find the municipality.
        m.uf = siglas.value(m.codUF);
        m.nomeNormalizado = normaliza(m.nome);
        m.nomeSimples = m.nome.simplified();
        lista << m;
    }
    if (lista.isEmpty()) {
        if (erro->isEmpty()) *erro = QStringLiteral("Lista de municípios vazia");
        return false;
    }
    e.municipios = lista;
    e.carregado = true;
    return true;
}

// The pointers lead into estado().municipios, so the text must be built before that list is
// changed or reloaded. No match is an ordinary answer with status 0, not an error.
QString resposta(const QVector<const Municipio*>& achados) {
    if (achados.isEmpty()) return QStringLiteral("Nenhuma cidade encontrada");
    QString out;
    int n = 0;
    for (const Municipio* m : achados) {
        if (n > 0) out += QStringLiteral("\r\n");
        // Sections count from 1. Name and state go in through one arg call, so a "%" sign inside
        // the name is not taken for a place marker.
        out += QStringLiteral("[Cidade%1]\r\nCodMunicipio=%2\r\nCodUF=%3\r\nMunicipio=%4\r\nUF=%5\r\n")
                   .arg(++n)
                   .arg(m->codigo)
                   .arg(m->codUF)
                   .arg(m->nome, m->uf);
    }
    return out;
}

bool ignoraCaixaEAcentos() {
    return estado().config.value(QStringLiteral("IBGE")).value(QStringLiteral("IgnorarCaixaEAcentos")).trimmed() ==
           QLatin1String("1");
}

}  // namespace

// Only marks the list as not loaded; the new folder is read at the next search, which is also when
// a wrong path shows up.
void definePastaDados(const QString& pasta) {
    Estado& e = estado();
    e.pastaDados = pasta;
    e.carregado = false;
    e.municipios.clear();
}

int IBGE_Inicializar(const char* eArqConfig, const char* eChaveCrypt) {
    Q_UNUSED(eChaveCrypt);
    Estado& e = estado();
    e.arqConfig = texto(eArqConfig);
    e.config = configPadrao();
    // An existing file is laid over the defaults, and a missing one is created with them. A blank
    // path works with the defaults alone. If the file cannot be created the routine leaves before
    // inicializada is set.
    if (!e.arqConfig.trimmed().isEmpty()) {
        if (QFileInfo::exists(e.arqConfig)) {
            iniArquivoLe(e.arqConfig, e.config);
        } else if (!iniArquivoGrava(e.arqConfig, e.config)) {
            return falha("IBGE_Inicializar", kErroConfiguracao,
                         QStringLiteral("Não foi possível gravar o arquivo de configuração %1").arg(e.arqConfig));
        }
    }
    e.inicializada = true;
    return ok("IBGE_Inicializar");
}

// Only the flag is taken back. The loaded municipalities stay in memory and serve again after the
// next IBGE_Inicializar.
int IBGE_Finalizar() {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_Finalizar");
    estado().inicializada = false;
    return ok("IBGE_Finalizar");
}

// Works without initialisation, so the refusal message itself can be fetched. It neither changes
// the kept text nor logs, so it can be repeated with a larger buffer.
int IBGE_UltimoRetorno(char* sMensagem, int32_t* esTamanho) {
    copia(estado().ultimo, sMensagem, esTamanho);
    return 0;
}

int IBGE_Nome(char* sNome, int32_t* esTamanho) {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_Nome");
    return responde("IBGE_Nome", QStringLiteral("IBGE - Municípios"), sNome, esTamanho);
}

int IBGE_Versao(char* sVersao, int32_t* esTamanho) {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_Versao");
    return responde("IBGE_Versao", QStringLiteral("1.0.0"), sVersao, esTamanho);
}

// Merges into the settings in force, unlike IBGE_ConfigLer, which starts again from the defaults.
// Nothing is written to disk.
int IBGE_ConfigImportar(const char* eArqConfig) {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_ConfigImportar");
    const QString p = texto(eArqConfig);
    Estado& e = estado();
    // A path of an existing file is read; anything else is taken as the ini text itself.
    if (QFileInfo(p).isFile()) iniArquivoLe(p, e.config);
    else iniLe(p, e.config);
    return ok("IBGE_ConfigImportar");
}

int IBGE_ConfigExportar(char* sMensagem, int32_t* esTamanho) {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_ConfigExportar");
    return responde("IBGE_ConfigExportar", iniTexto(estado().config), sMensagem, esTamanho);
}

int IBGE_ConfigLer(const char* eArqConfig) {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_ConfigLer");
    const QString p = caminhoOuInicial(eArqConfig);
    // Reading into a separate copy keeps the current settings intact when the file cannot be
    // opened. With no path at all the defaults are restored.
    Secoes s = configPadrao();
    if (!p.isEmpty() && !iniArquivoLe(p, s))
        return falha("IBGE_ConfigLer", kErroConfiguracao,
                     QStringLiteral("Arquivo de configuração não encontrado: %1").arg(p));
    estado().config = s;
    return ok("IBGE_ConfigLer");
}

int IBGE_ConfigGravar(const char* eArqConfig) {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_ConfigGravar");
    const QString p = caminhoOuInicial(eArqConfig);
    // Settings that live only in memory have no file to go to, and this counts as success.
    if (p.isEmpty()) return ok("IBGE_ConfigGravar");
    if (!iniArquivoGrava(p, estado().config))
        return falha("IBGE_ConfigGravar", kErroConfiguracao,
                     QStringLiteral("Não foi possível gravar o arquivo de configuração %1").arg(p));
    return ok("IBGE_ConfigGravar");
}

int IBGE_ConfigLerValor(const char* eSessao, const char* eChave, char* sValor, int32_t* esTamanho) {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_ConfigLerValor");
    const QString secao = texto(eSessao), chave = texto(eChave);
    const Secoes& s = estado().config;
    // Testing for the key tells a missing one from one with an empty value, as LogPath has by
    // default: the first is an error, the second an empty answer. Names must match in case.
    if (!s.contains(secao) || !s.value(secao).contains(chave))
        return falha("IBGE_ConfigLerValor", kErroConfiguracao,
                     QStringLiteral("Chave não encontrada: [%1] %2").arg(secao, chave));
    return responde("IBGE_ConfigLerValor", s.value(secao).value(chave), sValor, esTamanho);
}

// Changes memory only; IBGE_ConfigGravar puts it on disk. A null value is stored as empty text.
// Unknown sections and keys are created.
int IBGE_ConfigGravarValor(const char* eSessao, const char* eChave, const char* sValor) {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_ConfigGravarValor");
    const QString secao = texto(eSessao).trimmed(), chave = texto(eChave).trimmed();
    if (secao.isEmpty() || chave.isEmpty())
        return falha("IBGE_ConfigGravarValor", kErroConfiguracao, QStringLiteral("Sessão ou chave não informada"));
    estado().config[secao][chave] = texto(sValor);
    return ok("IBGE_ConfigGravarValor");
}

int IBGE_BuscarPorCodigo(int32_t eCodMun, char* sResposta, int32_t* esTamanho) {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_BuscarPorCodigo");
    QString erro;
    if (!carrega(&erro)) return falha("IBGE_BuscarPorCodigo", kErroDados, erro);
    QVector<const Municipio*> achados;
    for (const Municipio& m : std::as_const(estado().municipios))
        if (m.codigo == eCodMun) achados << &m;
    return responde("IBGE_BuscarPorCodigo", resposta(achados), sResposta, esTamanho);
}

int IBGE_BuscarPorNome(const char* eCidade, const char* eUF, bool Exata, char* sResposta, int32_t* esTamanho) {
    if (naoInicializada()) return recusaNaoInicializada("IBGE_BuscarPorNome");
    QString erro;
    if (!carrega(&erro)) return falha("IBGE_BuscarPorNome", kErroDados, erro);
    const bool semCaixa = ignoraCaixaEAcentos();
    // The search text must take the same form as the stored name it is compared with. When the
    // setting is on, "sao paulo" becomes "SAO PAULO" and finds "São Paulo"; when off, only blanks
    // are tidied and it does not.
    auto forma = [semCaixa](const QString& s) { return semCaixa ? normaliza(s) : s.simplified(); };
    const QString cidade = forma(texto(eCidade));
    const QString uf = texto(eUF).trimmed().toUpper();
    // An empty text is contained in every name, so a partial search would return the whole list.
    if (cidade.isEmpty())
        return falha("IBGE_BuscarPorNome", kErroConfiguracao, QStringLiteral("Nome da cidade não informado"));
    QVector<const Municipio*> achados;
    for (const Municipio& m : std::as_const(estado().municipios)) {
        if (!uf.isEmpty() && m.uf != uf) continue;
        const QString& nome = semCaixa ? m.nomeNormalizado : m.nomeSimples;
        if (Exata ? nome == cidade : nome.contains(cidade)) achados << &m;
    }
    return responde("IBGE_BuscarPorNome", resposta(achados), sResposta, esTamanho);
}

}  // namespace vexqz::ibgelib
