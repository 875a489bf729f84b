#pragma once
// The summary of PIS/Pasep and Cofins by tax situation: the kinds ticked, one statement, the
// PIS situations in one grid and the Cofins situations in another, three totals under each,
// and the printed report. Built from the check windows' parts: range fields, date
// validators, keyed grids and one sort toggle shared by both grids.
#include "checks/frame/FilterWindow.h"
#include "checks/summary/ResumoSituacao.h"
#include "platform/FlexGrid.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace vexqz::checks {

class frmConQZSRStrib : public FilterWindow {
    Q_OBJECT
public:
    explicit frmConQZSRStrib(QWidget* parent = nullptr);

    void consultar();
    bool validaParametros() override;
    void limpar();
    void imprimir();
    void ordena(FlexGrid* grade, int coluna);

    // The filter as the fields hold it after the validation, and what the report prints.
    FiltroResumo filtro() const;
    DadosRelatorio dadosRelatorio() const;

    FlexGrid* grade(bool cofins) const { return cofins ? m_gradeCofins : m_gradePis; }
    QLabel* total(bool cofins, int i) const { return m_totais[cofins ? 3 + i : i]; }
    QCheckBox* chkParam(int n) const { return n >= 1 && n <= kTiposResumo ? m_tipos[n - 1] : nullptr; }
    QCheckBox* chkReprCredito(int i) const { return m_credito[i]; }
    void cliqueCredito();
    bool erroCredito = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ownLookup(QLineEdit* e) override;

private:
    void monta();
    void montaGrades();
    void requery();

    QCheckBox* m_tipos[kTiposResumo] = {};
    QCheckBox* m_credito[2] = {};
    FlexGrid* m_gradePis = nullptr;
    FlexGrid* m_gradeCofins = nullptr;
    QLabel* m_totais[6] = {};
};

}  // namespace vexqz::checks
