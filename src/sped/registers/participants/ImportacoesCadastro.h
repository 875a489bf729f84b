#pragma once
// The imports that fill the SPED participant, unit-of-measure and item registers of the
// login company from the host system's tables, as plain functions the import windows call.
//
// A register row is replaced by key in one transaction: the old row is deleted and the new
// one inserted together, so an insert that fails leaves the old row in place. The host rows
// are read one at a time and written as every host run writes them (forEachHostRow): a row is
// counted once its batch is committed. On a server the items go several to a unit of the batch
// (an update of theirs in one statement), a unit that fails taken again one item at a time. What a row takes from the host's other tables, and
// whether the register holds it, comes with its host row; a fiscal class's data is read once
// per run, as is the server's date. A failure, at the write or at its batch's commit, is
// reported to the user (the lock message, or the error box) and named in the result; the
// run goes on with the next row, except that a participant or unit met locked by another
// station stops the run, and a lost connection stops it with its one message. Host text
// reaches the register as bound parameters, apostrophes and all.
#include <QString>
#include <QStringList>

// The host's default unit and the fiscal look-ups of one item, shared with the document imports.
#include "sped/registers/participants/CadastroSped.h"

namespace vexqz {

struct ResultadoImportacao {
    int lidos = 0;              // host rows the run worked on (after "only new rows")
    int gravados = 0;           // register rows written
    QStringList falhas;         // keys whose write failed (their old row is kept)
    bool interrompida = false;  // stopped on a row held by another station, or by a lost connection
};

// --- Participants (host partners SUPAEMPR -> QZSCadastroPJPF) ---------------------------
// Host codes from inicial to final (5 digits, zero-filled on the left), of the partner type
// letters given ("C", "F", "T", "R", "O"). Each participant is written as the shared routine
// IncluiParticipanteSped writes it (its SUFRAMA number and retention codes included), its host
// data read with the host rows.
ResultadoImportacao ImportaParticipantes(const QString& inicial, const QString& final, const QStringList& tipos,
                                         bool soNovos);
// The 5-digit form of a typed host code: apostrophes made blanks, trimmed, zero-filled.
QString CodigoParceiroHost(const QString& digitado);

// --- Units of measure (host GRLAUNIM -> QZSUnidMedida) ---------------------------------
ResultadoImportacao ImportaUnidadesMedida(bool soNovos);

// --- Items (host ENGAITCD and asset items CADITENS -> QZSCadastroItem) ---------------------
struct ResultadoImportacaoItens {
    ResultadoImportacao itens;  // host items, written by IncluiItemSpedDoCadastro
    ResultadoImportacao bens;   // asset items that the host item register lacks (type "08")
};
// The range is of host item codes (16 characters, blank-padded).
ResultadoImportacaoItens ImportaItens(const QString& inicial, const QString& final, bool soNovos);
// Bring columns of items already in the register up to date with the host.
ResultadoImportacao AtualizaTipoItens(const QString& inicial, const QString& final);
ResultadoImportacao AtualizaCodigoBarrasItens(const QString& inicial, const QString& final);
ResultadoImportacao AtualizaClasseFiscalItens(const QString& inicial, const QString& final);

}  // namespace vexqz
