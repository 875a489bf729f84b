#pragma once
// The titles of one register from the host payables (DOCUMENTOP, PARCELAP) or receivables
// (DOCUMENTOR, PARCELAR) of a period: one "C" row per document by its arrival (payables) or
// issue date (receivables), one "P"/"R" row per document and payment date with the net paid
// value of its instalments; the partner's account from SUPAEMPR; a foreign-currency
// document converted by the quotes of its date.
//
// Each row is replaced by key in one transaction (a failed insert keeps the old row). Not
// imported, and listed with the reason: a key held by the other register (its row is
// kept), a document whose currency has no quote, a document whose due date cannot be read.
// A row another station holds stops the run with what was written before it.
#include <QDate>
#include <QString>

#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "frame/ImportWindow.h"

class QListWidget;

namespace vexqz::in86 {

struct ResultadoImportacaoTitulos {
    ResultadoImportacaoHost cadastros;   // "C" rows
    ResultadoImportacaoHost baixas;      // payments / receipts
};

// registro "CP" or "CR"; the period of operation dates, both days included.
ResultadoImportacaoTitulos ImportaTitulosHost(const QString& registro, const QDate& inicial, const QDate& final);

}  // namespace vexqz::in86

namespace vexqz {

// frmMovQZFINTIer: the period and "&Importar", for the register given at creation.
class frmMovQZFINTIer : public ImportWindow {
    Q_OBJECT
public:
    explicit frmMovQZFINTIer(const QString& registro, QWidget* parent = nullptr);
    bool validaInicial();
    bool validaFinal();
    bool ValidaCampos();
    void importar();
    QListWidget* ocorrencias() const { return m_lista; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_registro;
    bool m_validacao = false;
    QListWidget* m_lista = nullptr;
};

}  // namespace vexqz
