#pragma once
// An operation register whose table is reached through one gateway under one key: the table hooks
// of the operation window answered by that gateway, so that a register only builds its key and
// its row from the fields.
#include <QSqlRecord>
#include <QVariantList>
#include <optional>

#include "platform/Database.h"
#include "sped/registers/other/JanelaOperacao.h"

namespace vexqz::outras {

template <class Gateway, class Key, class Row>
class OperationTableWindow : public JanelaOperacao {
public:
    // The key as the fields hold it.
    virtual Key chave() const = 0;

protected:
    using JanelaOperacao::JanelaOperacao;

    // The row as the fields hold it.
    virtual Row operacao() const = 0;

    QVariantList chaveNaTela() const override { return chave().params(); }
    QVariantList chaveDe(const QSqlRecord& r) const override { return Key::from(r).params(); }
    std::optional<QSqlRecord> leOperacao() const override { return Gateway(gBancoDados()).read(chave()); }
    const DocumentTable& tabelaOperacao() const override { return Gateway::table(); }
    QVariantList valoresOperacao() const override { return operacao().values(); }
    int contaProcessos() const override { return Gateway(gBancoDados()).countProcesses(chave()); }
};

}  // namespace vexqz::outras
