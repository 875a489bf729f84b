#pragma once
// Creating SPED participants (QZSCadastroPJPF) and items (QZSCadastroItem) of the login
// company from the host's registers, as the document imports need when a document names
// a participant or an item the SPED registers do not hold yet.
//
// Each insert runs in a transaction of its own (joining the caller's when one is open), through
// the register's gateway. A failed insert is never passed over: the error reporter shows the
// lock message or the error box, and the routine answers false with the reason in *motivo; one
// refused when a host run's batch commits shows the same box then. A lost connection is thrown
// (the import that asked stops).
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

#include "common/Valor.h"
#include "sped/registers/participants/ItemGateway.h"

namespace vexqz {

// True when the login company has no participant with that code (blank selector; the
// code is compared blank-padded to 14) or with that CNPJ/CPF (selector given). A read
// error shows the box "Erro obtendo dados do participante: " + value, sets *falhou and answers
// true: the caller writes nothing on that answer; a lost connection is thrown (the import that
// asked stops).
bool ParticipanteSpedNaoCadastrado(const QString& valor, const QString& seletor, bool* falhou = nullptr);

// Inserts the participant type + code (padded to 14) from the host partner SUPAEMPR, with
// its SUFRAMA number (VNDAEMDF) and DIRF retention codes (ParamDirfEmp).
bool IncluiParticipanteSped(const QString& tipo, const QString& codigo, QString* motivo = nullptr);

// True when the company has no item with that code (compared blank-padded to 20). A read
// error shows the box "Erro obtendo código de item: " + item, sets *falhou and answers true
// (nothing is written on it); a lost connection is thrown.
bool ItemSpedNaoCadastrado(const QString& empresa, const QString& item, bool* falhou = nullptr);

// Inserts the item (padded to 20) from the host's item tables (ENGAITCD, VNDADFIT,
// CSTADCIT, GRLACLFI, VNDAVITM, CSTACITM). Its fiscal rows are those of the host's default
// unit when it has them, any unit's otherwise; a run over many items reads the default unit
// once and passes it. Its host data is one read, its class's another.
bool IncluiItemSpedDoCadastro(const QString& item, QString* motivo = nullptr);
bool IncluiItemSpedDoCadastro(const QString& item, const QString& unidadePadrao, QString* motivo);

// The host's default organisational unit (characters 9 to 16 of the 'PDRA' / 'PARAM-SIS'
// row of GRLATABS), whose fiscal rows are preferred; empty when there is none.
QString UnidadePadraoHost();

// Today's server date, YYYYMMDD, read at the first call only: a run dates alike every row it
// writes without a date of its own, and a read per row was a round trip to a server.
class HojeServidor {
public:
    QString operator()();

private:
    QString m_data;
};

// What an item takes from its fiscal class (GRLACLFI): unit, NCM, EX IPI, genre and service
// code (four blanks for "no service code" come back empty).
struct ClasseFiscalHost {
    QString unidade, ncm, exIpi, genero, lst;
};

// The host's data of items for a run over many: each item's own data read together with the
// host row that names it (columns folded into the run's read), the default unit given once,
// the server's date read once, and the data of each fiscal class read once, when an item first
// names it (a register's worth of classes, whatever the number of items).
class HostItemData {
public:
    explicit HostItemData(QString unidadePadrao);

    // A SELECT list of an item's own host data over the SQL expression codigo (its host code of
    // 16: a column of the read, or a placeholder); its parameters, in order, are params().
    QString columns(const QString& codigo) const;
    QVariantList params() const;
    // One column of the item's CSTADCIT row, the default unit's first, then any unit's (null
    // when it has none): ADCIT_CLASS_FISCAL, or COALESCE(ADCIT_TIPO_ITEM, '') to tell a row
    // without type from none. Its parameters are fiscalParams().
    static QString fiscal(const QString& coluna, const QString& codigo);
    QVariantList fiscalParams() const;

    // The item from the columns() of row, which begin at position first. A failed read of its
    // class's data throws DatabaseError.
    ItemSped item(const QString& item, const QSqlRecord& row, int first);
    // The fiscal class's data (the default unit's row first, then any unit's).
    const ClasseFiscalHost& classe(const QString& classe);
    // The server's date, YYYYMMDD, read at the first call.
    QString hoje() { return m_hoje(); }

private:
    QString m_unidade;
    HojeServidor m_hoje;
    QHash<QString, ClasseFiscalHost> m_classes;
};

// The host data of participants read with the host rows that name them: the SUPAEMPR row's
// columns (alias S), its SUFRAMA number and retention codes, for a SELECT list over FROM
// SUPAEMPR S; two parameters, the login company each.
QString ParticipanteHostColumns();
// The participant's values in the register's column order from such a row's columns, which
// begin at position first; the date of a row without a valid one is hoje().
QVariantList ParticipanteDoHost(const QSqlRecord& row, int first, const std::function<QString()>& hoje);
// Inserts them (a failure as IncluiParticipanteSped's).
bool InsereParticipanteSped(const QString& participante, const QVariantList& valores, QString* motivo);
// Inserts an item (a failure as IncluiItemSpedDoCadastro's).
bool InsereItemSped(const ItemSped& item, QString* motivo);

// Inserts an item from given values (the NF-e import): type "99", rate 0, today's server
// date; genre, service code and (when not given) EX IPI from the NCM's fiscal class.
bool IncluiItemSpedInformado(const QString& item, const QString& descricao, const QString& codBarras,
                             const QString& unidade, const QString& ncm, const QString& exIpi,
                             QString* motivo = nullptr);

// A read of one row whose failure shows the error box (with the context) and leaves the
// caller's default: no row. A lost connection is thrown.
std::optional<QSqlRecord> readOrReport(const QString& sql, const QVariantList& params, const QString& context = {});
// A column of a row read, or empty when there is none.
QString columnText(const std::optional<QSqlRecord>& row, const QString& column);

}  // namespace vexqz
