/*
 * Checks the address fields against database tables and hands failures back as warning text,
 * database errors included. The postal code check can also overwrite the block's fields, among
 * them the city that the state check later reads.
 */
#include "admin/AddressWindow.h"

#include <QSqlRecord>

#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "platform/Database.h"

namespace vexqz {

namespace {

// Copies street, city, district and state of a CEP row into the address fields.
void preencheEnderecoDoCep(RegisterWindow& janela, const QSqlRecord& cep) {
    janela.setValor(QStringLiteral("txtEndereço"), cep.value(QStringLiteral("ENDERECO")).toString().trimmed());
    janela.setValor(QStringLiteral("txtCidade"), cep.value(QStringLiteral("CIDADE")).toString().trimmed());
    janela.setValor(QStringLiteral("txtBairro"), cep.value(QStringLiteral("BAIRRO")).toString().trimmed());
    janela.setValor(QStringLiteral("txtEstado"), cep.value(QStringLiteral("UF")).toString());
}

}  // namespace

QString AddressWindow::validaCepEndereco(QString& cep, bool preenche) {
    const QString invalido = QStringLiteral("CEP inválido, verifique");
    if (!numerico(cep)) return invalido;
    // Done before the lookup because the key is compared whole: 1310100 is sought as 01310100. The
    // caller's text keeps the padded form even when no row is found.
    cep = zeros(tiraApostrofo(cep).trimmed(), 8);
    std::optional<QSqlRecord> rec;
    try {
        rec = gBancoDados().first(QStringLiteral("SELECT * FROM CEP WHERE CEP = ?"), {cep});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (!rec) return invalido;
    // Reached only with a row in hand, so a rejected code leaves the typed address untouched.
    if (preenche) preencheEnderecoDoCep(*this, *rec);
    return {};
}

QString AddressWindow::validaEstadoEndereco(QString& uf) {
    try {
        bool cidadeErrada = false;
        const QString erro = validaUfCidade(uf, valor(QStringLiteral("txtCidade")), cidadeErrada);
        // The state is being checked but the city is at fault, so the focus goes there.
        if (cidadeErrada) redirecionaFoco(QStringLiteral("txtCidade"));
        return erro;
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    return {};
}

}  // namespace vexqz
