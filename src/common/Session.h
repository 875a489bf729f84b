#pragma once
// The login state, in the variables prefixed "g" that every window reads: loaded once at
// sign-in (or command-line start).
#include <QString>

namespace vexqz {

struct Session {
    // Connection file
    QString gStringConexao;
    QString gDialetoSQL;              // "SQLITE", "POSTGRESQL" (or one of the six dialects for SQL text)
    QString gSeparadorDecimal = QStringLiteral(",");  // "." or ","

    // Company of the sign-in
    QString gCodigoEmp;               // "01".."99"
    QString gNomeEmpresa;             // untrimmed EMPRESA.Nome
    QString gNomeAbrev;               // trimmed EMPRESA.NomeAbrev
    QString gTipoEmpresa;
    QString gCodigoEmpresa;
    QString gMoedaPadrao;
    QString gEndCobranca;
    QString gEndPagamento;
    QString gUsaKru = QStringLiteral("N");

    // User
    QString gMatricula;               // 15 characters, blank-padded
    bool gRestritoFuncoes = false;
    QString gOrganizaTelas = QStringLiteral("S");
    QString gAjustaResolucao = QStringLiteral("S");
    QString gLocalAnexo;

    // Command line
    QString moduloChamador;           // columns 23-30

    // Look-ups and the last activated window
    QString gSQLConsulta;
    QString gTituloConsulta;
    QString gNomeForm;
    QString gTituloForm;

    QString matriculaAparada() const { return gMatricula.trimmed(); }
};

// The process-wide login state.
Session& gSessao();

// Application constants: the identifier stored in INFOCONEX.APLICACAO and used by
// PrefixoTitulo, and the title stored in VEXQZMENUSEL.MODULO.
inline const QString kIdentificadorAplicacao = QStringLiteral("VEX/QZ");
inline const QString kTituloAplicacao = QStringLiteral("VEX/QZ - Fiscal");

// Pads or cuts text to a column width, as the module stores its text columns.
QString padTexto(const QString& text, int width);

}  // namespace vexqz
