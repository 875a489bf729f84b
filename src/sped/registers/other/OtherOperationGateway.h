#pragma once
// The one way to the tables of the other operations and of the contribution withheld at
// source: QZSFisOuDcc (an operation, keyed by unit, kind, participant, item and date) with
// its processes QZSFisOuDccP, and QZSFisImRet (a withholding, keyed by unit, nature, source,
// revenue code and date). Read, insert, change over the row the window read, delete (an
// operation with its processes), replace by key, browse in key order and the batch
// selections, each write in one transaction. No widgets.
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "common/Valor.h"
#include "frame/document/DocumentTable.h"
#include "platform/Database.h"

namespace vexqz {

// Shown when a change or delete finds no row under the key on screen.
inline const QString kMsgOutraNaoEncontrada =
    QStringLiteral("Registro não encontrado para a chave informada, nada foi alterado. Verifique e corrija");

// The six key columns of an operation (texts as typed; params() pads them).
struct OtherOperationKey {
    QString empresa, unidade, indOper, participante, mercadoria, dataOper;  // dataOper YYYYMMDD
    QVariantList params() const;
    static OtherOperationKey from(const QSqlRecord& r);
    bool operator==(const OtherOperationKey&) const = default;
};

struct OtherOperation {
    OtherOperationKey key;
    Valor valorOper;
    QString stribPis;
    Valor baseCalcPis, aliqPis, valorPis;
    QString stribCofins;
    Valor baseCalcCofins, aliqCofins, valorCofins;
    QString bcCred;  // written as given: an empty credit base stays empty
    QString origem = QStringLiteral("0");
    QString codigoConta, centroCusto, descOper;
    // Decimals of the bases and rates as written: 4 by the window, 2 by the import.
    int decimaisBaseTaxa = 4;
    // The non-key columns in the table's order.
    QVariantList values() const;
};

struct OtherProcess {
    QString numeroProc;  // padded to 15
    QString origem;      // "1", "3" or "9"
};

// The operations' batch delete: a unit, a period, a participant range and the kinds ticked.
struct OtherBatchFilter {
    QString empresa, unidade, dataInicial, dataFinal;  // YYYYMMDD
    QString participanteInicial, participanteFinal = QStringLiteral("ZZZZZZZZZZZZZZ");
    bool despesas = true, receitaSujeita = true, receitaNaoSujeita = true;
    // "CODIGOEMP = ? AND ..." over QZSFisOuDcc, its values appended to params.
    QString condition(QVariantList& params) const;
};

// The key of a withholding.
struct WithholdingKey {
    QString empresa, unidade, indNatRetencao, cnpjParticipante, codigoRetencao, dataRetencao;
    // The CNPJ as 14 digits, a CPF as 11 digits and 3 blanks; the code padded to 4 unless empty.
    QVariantList params() const;
    static WithholdingKey from(const QSqlRecord& r);
    bool operator==(const WithholdingKey&) const = default;
};

struct Withholding {
    WithholdingKey key;
    QString indCondDecl = QStringLiteral("0"), indNatReceita = QStringLiteral("0");
    Valor baseCalcRet, valorRetencao, valorPisRet, valorCofinsRet;
    QVariantList values() const;
};

// The withholdings' batch delete. The participant range reaches the rows through the CNPJ
// of the company's participants in the range; at its defaults it adds no condition.
struct WithholdingBatchFilter {
    QString empresa, unidade, dataInicial, dataFinal;
    QString participanteInicial, participanteFinal = QStringLiteral("ZZZZZZZZZZZZZZ");
    QString naturezaInicial = QStringLiteral("01"), naturezaFinal = QStringLiteral("99");
    QString condicaoInicial = QStringLiteral("0"), condicaoFinal = QStringLiteral("1");
    QString condition(QVariantList& params) const;
};

namespace outras {
const DocumentTable& operacoes();
const DocumentTable& processos();
const DocumentTable& retencoes();
// A CNPJ of 14 or a CPF of 11 (trailing blanks dropped) as the key column holds it.
QString cnpjCpfChave(const QString& numero);
}  // namespace outras

class OtherOperationGateway {
public:
    explicit OtherOperationGateway(Database& db) : m_db(db) {}
    // The operations' table (the processes as its detail).
    static const DocumentTable& table() { return outras::operacoes(); }

    std::optional<QSqlRecord> read(const OtherOperationKey& key) const;
    void insert(const OtherOperation& op);
    int countProcesses(const OtherOperationKey& key) const;
    // The processes of the operation; without a date, those of every date of the other five columns.
    QVector<OtherProcess> processes(const OtherOperationKey& key) const;
    // Deletes the operation under op's key with its processes and inserts op, in one
    // transaction (joining the caller's): a failed insert leaves the old operation whole.
    void replace(const OtherOperation& op);
    // The company's operation after (or before) the key in key order, wrapping around.
    std::optional<QSqlRecord> browse(const OtherOperationKey& from, bool forward) const;

    std::optional<QSqlRecord> readProcess(const OtherOperationKey& key, const QString& numero) const;
    void insertProcess(const OtherOperationKey& key, const OtherProcess& p);
    std::optional<QSqlRecord> browseProcess(const OtherOperationKey& key, const QString& from, bool forward) const;

    // Withholdings.
    std::optional<QSqlRecord> readWithholding(const WithholdingKey& key) const;
    void insertWithholding(const Withholding& w);
    void replaceWithholding(const Withholding& w);
    std::optional<QSqlRecord> browseWithholding(const WithholdingKey& from, bool forward) const;

private:
    Database& m_db;
};

}  // namespace vexqz
