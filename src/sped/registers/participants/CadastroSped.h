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
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <optional>

#include "common/Valor.h"
#include "sped/registers/participants/ItemGateway.h"

namespace vexqz {

// True when the login company has no participant with that code (blank selector; the
// code is compared blank-padded to 14) or with that CNPJ/CPF (selector given). A read
// error shows the box "Erro obtendo dados do participante: " + value and answers true; a lost
// connection is thrown (the import that asked stops).
bool ParticipanteSpedNaoCadastrado(const QString& valor, const QString& seletor);

// Inserts the participant type + code (padded to 14) from the host partner SUPAEMPR, with
// its SUFRAMA number (VNDAEMDF) and DIRF retention codes (ParamDirfEmp).
bool IncluiParticipanteSped(const QString& tipo, const QString& codigo, QString* motivo = nullptr);

// True when the company has no item with that code (compared blank-padded to 20). A read
// error shows the box "Erro obtendo código de item: " + item and answers true; a lost
// connection is thrown.
bool ItemSpedNaoCadastrado(const QString& empresa, const QString& item);

// Inserts the item (padded to 20) from the host's item tables (ENGAITCD, VNDADFIT,
// CSTADCIT, GRLACLFI, VNDAVITM, CSTACITM). Its fiscal rows are those of the host's default
// unit when it has them, any unit's otherwise; a run over many items reads the default unit
// once and passes it.
bool IncluiItemSpedDoCadastro(const QString& item, QString* motivo = nullptr);
bool IncluiItemSpedDoCadastro(const QString& item, const QString& unidadePadrao, QString* motivo);

// The host's default organisational unit (characters 9 to 16 of the 'PDRA' / 'PARAM-SIS'
// row of GRLATABS), whose fiscal rows are preferred; empty when there is none.
QString UnidadePadraoHost();
// ADCIT_CLASS_FISCAL and ADCIT_TIPO_ITEM of a host item (CSTADCIT, code of 16): the row of
// the default unit first, then the first of any unit. A read error shows the error box.
std::optional<QSqlRecord> ClasseTipoItemHost(const QString& unidadePadrao, const QString& item);
// Unit, NCM, EX IPI, genre and service code of a fiscal class (GRLACLFI columns ACLFI_...),
// in the same order of preference.
std::optional<QSqlRecord> DadosClasseFiscalHost(const QString& unidadePadrao, const QString& classe);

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
