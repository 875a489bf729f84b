/*
 * Prepares a database for use: demonstration rows for an empty one, or the first user, company and
 * access right for one without users. In both cases the condition is tested inside the transaction
 * that writes. Expected refusals come back as text, empty meaning success, while database faults
 * leave as DatabaseError. First-user values pass verificaPrimeiroUsuario before
 * criaPrimeiroUsuario hashes the password and stores the rest in normalised form. The sample files
 * are written to disk independently of the database, by one helper shared by both kinds.
 */
#include "shell/Instalacao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Documentos.h"
#include "files/ArquivoSaida.h"
#include "common/Session.h"
#include "platform/Crypto.h"
#include "shell/Schema.h"
#include "shell/SignIn.h"
#include "shell/UserGateway.h"

namespace vexqz::Instalacao {

namespace {
// Starts with a space because it is appended to a message that already ends in a full stop.
const QString kVerifique = QStringLiteral(" Verifique e corrija.");
}

// Stops at the first row found instead of counting, so large tables cost little. Which table is
// named depends on the order of tables().
QString tabelaComLinhas(Database& db) {
    for (const QString& t : db.tables()) {
        if (t == QLatin1String("schemaversao") || t.startsWith(QLatin1String("sqlite_"))) continue;
        // The name comes from the database's own catalogue, never from a user.
        if (db.exists(QStringLiteral("SELECT 1 FROM %1").arg(t))) return t;
    }
    return {};
}

// The lambda hands its refusal out through recusa: it returns before any write, and the message is
// built once the transaction is over.
QString criaDemo(Database& db) {
    QString recusa;
    db.transaction([&] {
        recusa = tabelaComLinhas(db);
        if (!recusa.isEmpty()) return;
        // The tables have to exist before loadDemo can fill them.
        Schema::createOrUpgrade(db);
        Schema::loadDemo(db);
    });
    if (!recusa.isEmpty())
        return QStringLiteral("O banco de dados já contém dados (tabela %1): os dados de demonstração só são criados "
                              "num banco vazio. Nada foi gravado.")
            .arg(recusa.toUpper());
    return {};
}

namespace {
// Copies the demonstration files of one resource folder into pasta. A file already there is
// left as it is: the demo folder of the source tree is the one the build embeds, and a file
// written again (same bytes, new time) would rebuild the program and every test.
QString gravaArquivosDemo(const QString& pasta, const QString& recurso, const QString& ausentes) {
    Schema::scripts();  // the sample files travel in the schema scripts' resource; this loads it
    if (!QDir().mkpath(pasta)) return QStringLiteral("Não foi possível criar a pasta %1").arg(pasta);
    const QDir origem(recurso);
    const QStringList nomes = origem.entryList(QDir::Files, QDir::Name);
    // An empty listing means the resource is not in the program. The folder made above remains.
    if (nomes.isEmpty()) return ausentes;
    for (const QString& nome : nomes) {
        // Skipping what exists also lets a run that failed midway be repeated: just the missing
        // files are written.
        if (QFileInfo::exists(QDir(pasta).filePath(nome))) continue;
        QFile in(origem.filePath(nome));
        if (!in.open(QIODevice::ReadOnly))
            return QStringLiteral("Não foi possível gravar %1").arg(QDir(pasta).filePath(nome));
        // The first file that cannot be written ends the loop with its message; those written
        // before it stay.
        try {
            ArquivoSaida::gravaInteiro(QDir(pasta).filePath(nome), in.readAll());
        } catch (const ErroArquivo& e) {
            return e.texto();
        }
    }
    return {};
}
}  // namespace

QString gravaNfeDemo(const QString& pasta) {
    return gravaArquivosDemo(pasta, QStringLiteral(":/demo/nfe"),
                             QStringLiteral("Os arquivos de NF-e de exemplo não estão no programa."));
}

QString gravaIn86Demo(const QString& pasta) {
    return gravaArquivosDemo(pasta, QStringLiteral(":/demo/in86"),
                             QStringLiteral("Os arquivos IN86 de exemplo não estão no programa."));
}

// Needs GRLAMATR to exist already, so the schema must have been created before this is asked.
bool semUsuarios(Database& db) { return !db.exists(QStringLiteral("SELECT 1 FROM GRLAMATR")); }

// "ab.123.456/0001-00" becomes "AB123456000100". Any other character is kept, and is left for the
// caller's checks to judge.
QString cnpjSemMascara(const QString& typed) {
    QString out;
    for (const QChar c : typed.trimmed())
        if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char(' '))
            out += c.toUpper();
    return out;
}

// Tests run in a fixed order and stop at the first fault. On success campo is not touched, so a
// caller reusing the variable must clear it first.
QString verificaPrimeiroUsuario(const PrimeiroUsuario& p, QString* campo) {
    auto falha = [&](const char* nome, const QString& texto) {
        if (campo) *campo = QString::fromLatin1(nome);
        return texto + kVerifique;
    };
    const QString matricula = p.matricula.trimmed();
    // Lengths are measured on the trimmed text, so outer blanks do not use up the limit.
    if (matricula.isEmpty()) return falha("matricula", QStringLiteral("Informe a matrícula do usuário."));
    if (matricula.size() > 15) return falha("matricula", QStringLiteral("A matrícula tem no máximo 15 caracteres."));
    if (p.nome.trimmed().isEmpty()) return falha("nome", QStringLiteral("Informe o nome do usuário."));
    if (p.nome.trimmed().size() > 80) return falha("nome", QStringLiteral("O nome do usuário tem no máximo 80 caracteres."));
    // Trimmed for this test alone: the password is hashed as typed, outer blanks included.
    if (p.senha.trimmed().isEmpty()) return falha("senha", QStringLiteral("Informe a senha."));
    const QString empresa = SignIn::normalizaEmpresa(p.empresa);
    if (empresa.isEmpty() || empresa == QLatin1String("00"))
        return falha("empresa", QStringLiteral("Código da empresa inválido: informe de 01 a 99."));
    if (p.nomeEmpresa.trimmed().isEmpty()) return falha("nomeEmpresa", QStringLiteral("Informe o nome da empresa."));
    if (p.nomeEmpresa.trimmed().size() > 60)
        return falha("nomeEmpresa", QStringLiteral("O nome da empresa tem no máximo 60 caracteres."));
    const QString cnpj = cnpjSemMascara(p.cnpj);
    // The length comes first, so CnpjValido is asked only about texts of 14 characters.
    if (cnpj.size() != 14 || !CnpjValido(cnpj) || CpfCnpjRepetido(cnpj))
        return falha("cnpj", QStringLiteral("CNPJ inválido."));
    return {};
}

QString criaPrimeiroUsuario(Database& db, const PrimeiroUsuario& p, const QDate& hoje, QString* campo) {
    const QString erro = verificaPrimeiroUsuario(p, campo);
    if (!erro.isEmpty()) return erro;
    // Done before the transaction opens, so a failure here leaves nothing to undo.
    const QString hash = Crypto::hashPassword(p.senha);
    if (hash.isEmpty()) return QStringLiteral("Não foi possível cifrar a senha.");
    const QString matricula = SignIn::matricula(p.matricula);
    const QString empresa = SignIn::normalizaEmpresa(p.empresa);
    const QString nomeEmpresa = p.nomeEmpresa.trimmed();
    const QTime now = QTime::currentTime();
    // Drops the milliseconds: 14:03:27.512 is stored as 14:03:27.
    const QTime agora(now.hour(), now.minute(), now.second());
    QString recusa;
    db.transaction([&] {
        // Another station may have created the first user meanwhile: checked in the same transaction.
        if (!semUsuarios(db)) {
            recusa = QStringLiteral("O banco de dados já tem usuários: entre com um deles.");
            return;
        }
        // An existing company is not taken over, even when there are no users; campo points the
        // window at the code to change.
        if (db.exists(QStringLiteral("SELECT 1 FROM EMPRESA WHERE Codigo = ?"), {empresa})) {
            recusa = QStringLiteral("A empresa %1 já está cadastrada.").arg(empresa) + kVerifique;
            if (campo) *campo = QStringLiteral("empresa");
            return;
        }
        // The renewal date is stored as plain digits: 2 January 2026 becomes "20260102".
        db.execute(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_SENHA, AMATR_RENOVA, "
                                  "AMATR_STS_ATIVA, AMATR_PRIORIDADE, AMATR_EMPRESA_C, AMATR_EMPRESA_F, AMATR_EMPRESA_R, "
                                  "AMATR_EMPRESA_T, AMATR_EMPRESA_O) VALUES (?, ?, ?, ?, 'S', '0', '1', '1', '1', '1', '1')"),
                   {matricula, p.nome.trimmed(), hash, hoje.toString(QStringLiteral("yyyyMMdd"))});
        // The short name is the first 20 characters, trimmed again because the cut may fall just
        // after a blank.
        db.execute(QStringLiteral("INSERT INTO EMPRESA (Codigo, Nome, NomeAbrev, CGC) VALUES (?, ?, ?, ?)"),
                   {empresa, nomeEmpresa, nomeEmpresa.left(20).trimmed(), cnpjSemMascara(p.cnpj)});
        // The new user is also recorded as the one who granted the access, there being no other
        // user yet.
        db.execute(QStringLiteral("INSERT INTO PERMISSAOQZ (CodigoEmp, Matricula, DataAtual, MatrAtual) VALUES (?, ?, ?, ?)"),
                   {empresa, matricula, QDateTime(hoje, agora),
                    matricula});
        UserGateway::ensureScreenSettings(db, matricula);
    });
    // Still empty when the rows were written; otherwise the reason the transaction ended early.
    return recusa;
}

}  // namespace vexqz::Instalacao
