#pragma once
// Sign-in rules, apart from the window: the user and password against GRLAMATR, the
// company against EMPRESA and PERMISSAOQZ, the password change, and the loading of
// the login state. Every value travels as a bound parameter.
#include <QDate>
#include <QString>
#include <QVector>
#include <QPair>

namespace vexqz::SignIn {

inline const QString kMsgSenhaExpirou = QStringLiteral("Senha expirou e deverá ser alterada ");
inline const QString kMsgEmpresaNaoCadastrada = QStringLiteral("Empresa não cadastrada");
inline const QString kMsgUsuarioNaoCadastrado = QStringLiteral("Usuário não cadastrado");
inline const QString kMsgUsuarioInativo = QStringLiteral("Usuário inativo");
inline const QString kMsgSenhaInvalida = QStringLiteral("Senha inválida");

enum class Resultado {
    Ok,
    UsuarioNaoCadastrado,
    UsuarioInativo,
    SenhaInvalida,
    SenhaEmBranco,   // password released by the user register (blank): must choose one
    SenhaExpirada    // renewal "00000000" or older than three months: must choose a new one
};

struct Verificacao {
    Resultado resultado = Resultado::UsuarioNaoCadastrado;
    QString mensagem;  // empty when Ok
    bool aceito() const { return resultado == Resultado::Ok; }
    // The user proved who they are but must choose a new password before going on.
    bool deveTrocarSenha() const {
        return resultado == Resultado::SenhaEmBranco || resultado == Resultado::SenhaExpirada;
    }
};

// The user as stored: blank-padded (or cut) to 15.
QString matricula(const QString& user);
// A typed company code, zero-filled to 2 digits; empty when it cannot be a code.
QString normalizaEmpresa(const QString& typed);

// Renewal date YYYYMMDD older than three calendar months before today (or "00000000",
// or not a date) means the password expired.
bool senhaExpirada(const QString& renova, const QDate& hoje = QDate::currentDate());

Verificacao verificaUsuario(const QString& user, const QString& password,
                            const QDate& hoje = QDate::currentDate());

// The zero-filled code when the company exists and PERMISSAOQZ lets the user in,
// else empty and *error = "Empresa não cadastrada".
QString verificaEmpresa(const QString& user, const QString& typedCode, QString* error = nullptr);

// Companies (code, short name) the user may enter, in code order.
QVector<QPair<QString, QString>> empresasDoUsuario(const QString& user);
// The name of a company (trimmed), empty when there is none.
QString nomeEmpresa(const QString& code);

// Stores the new password (salted hash) and today's renewal date in one transaction.
// Empty on success, else the reason. Database faults throw DatabaseError.
QString trocaSenha(const QString& user, const QString& newPassword, const QDate& hoje = QDate::currentDate());

// Fills gSessao() with the company, user, rights and screen settings of the login.
// Empty on success, else the reason (the session is left untouched).
QString carregaSessao(const QString& user, const QString& company);

// Start by the calling module (no password asked): the user must exist, be active and
// have access to the company. The zero-filled company code, or empty and *error.
QString verificaInicioDireto(const QString& user, const QString& company, QString* error = nullptr);

}  // namespace vexqz::SignIn
