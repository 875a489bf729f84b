#pragma once
// The fixed-asset credit operations' one way to their tables: QZSFisOuAtd (one row per
// operation, keyed by 13 columns) and QZSFisOuAtdP (the processes an operation refers to,
// keyed by the same 13 columns and the process number). Read, insert, change over the row
// the window read, delete with the processes, replace by key, browse in key order and the
// process list, each in one transaction where it writes. No widgets.
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "common/Valor.h"
#include "frame/document/DocumentTable.h"
#include "platform/Database.h"

namespace vexqz {

// Shown when a change or delete finds no operation under the key on screen.
inline const QString kMsgOperacaoNaoEncontrada =
    QStringLiteral("Registro não encontrado para a chave informada, nada foi alterado. Verifique e corrija");

// The 13 key columns of an operation.
struct AssetOperationKey {
    QString empresa, unidade, bcCred, indentBem, indUtil, origem, dataOper;  // dataOper YYYYMMDD
    QString indParcAAprop;
    int periodicidade = 0;
    QString stribPis;
    Valor aliqPis;
    QString stribCofins;
    Valor aliqCofins;

    // In the table's key order (CODIGOEMP .. ALIQCOFINS), texts padded to their widths,
    // the periodicity as a whole number and the rates as plain 4-decimal numbers.
    QVariantList params() const;
    // params() as one text, the same for every key the database takes as equal to this one.
    QString text() const;
    // The key of a stored row (either table).
    static AssetOperationKey from(const QSqlRecord& r);
    bool operator==(const AssetOperationKey&) const = default;
};

struct AssetOperation {
    AssetOperationKey key;
    Valor valorOper, valorOperDed, baseCalcPis, valorPis, baseCalcCofins, valorCofins;
    QString codigoConta, centroCusto, descBem;
    QString mesAdquisicao = QStringLiteral("000000");  // YYYYMM
    Valor baseCalcCredAq;
    // The values of the non-key columns, in the order of the table's configuration.
    QVariantList values() const;
};

struct AssetProcess {
    QString numeroProc;  // padded to 15
    QString origemP;     // "1", "3" or "9"
};

// The batch delete's selection (codes and bounds as compared, dates YYYYMMDD).
struct AssetBatchFilter {
    QString empresa, unidade, dataInicial, dataFinal;
    QString bcCredInicial, bcCredFinal = QStringLiteral("ZZ");
    QString indentBemInicial = QStringLiteral("00"), indentBemFinal = QStringLiteral("99");
    QString indUtilInicial = QStringLiteral("0"), indUtilFinal = QStringLiteral("9");
    // "CodigoEmp = ? AND ..." over QZSFisOuAtd, its values appended to params.
    QString condition(QVariantList& params) const;
};

namespace ativos {
// The operations (with QZSFisOuAtdP as detail) and the processes, configured once.
const DocumentTable& operacoes();
const DocumentTable& processos();
// "CODIGOEMP = ? AND ... AND ALIQCOFINS = ?" over the 13 key columns, in params() order.
QString condicaoChave(const QString& alias = {});
}  // namespace ativos

class AssetOperationGateway {
public:
    explicit AssetOperationGateway(Database& db) : m_db(db) {}
    // The operations' table (the processes as its detail).
    static const DocumentTable& table() { return ativos::operacoes(); }

    std::optional<QSqlRecord> read(const AssetOperationKey& key) const;
    void insert(const AssetOperation& op);
    // The processes of this operation (all 13 key columns).
    int countProcesses(const AssetOperationKey& key) const;
    QVector<AssetProcess> processes(const AssetOperationKey& key) const;
    // Writes op over the operation stored under its key, or inserts it, deleting the stored
    // operation's processes first unless the caller knows it has none, in one transaction
    // (joining the caller's): a failed write leaves the old operation whole. On a server in a
    // run's batch the statements go ahead (executeWithoutCount).
    void replace(const AssetOperation& op, bool comProcessos = true);
    // The keys (AssetOperationKey::text) of the unit's operations dated from de to ate
    // (YYYYMMDD) that have processes.
    QSet<QString> keysWithProcesses(const QString& empresa, const QString& unidade, const QString& de,
                                    const QString& ate) const;
    // The company's operation after (or before) the key in key order, wrapping around to the
    // first (last); nothing when the company has none.
    std::optional<QSqlRecord> browse(const AssetOperationKey& from, bool forward) const;

    // Processes of one operation.
    std::optional<QSqlRecord> readProcess(const AssetOperationKey& key, const QString& numero) const;
    void insertProcess(const AssetOperationKey& key, const AssetProcess& p);
    DocumentTable::Change removeProcess(const AssetOperationKey& key, const QString& numero, const QSqlRecord& asRead);
    std::optional<QSqlRecord> browseProcess(const AssetOperationKey& key, const QString& from, bool forward) const;

private:
    Database& m_db;
};

}  // namespace vexqz
