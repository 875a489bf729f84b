#pragma once
// The filter the import and batch-delete windows of the other operations, the fixed-asset
// credits and the withholdings open with: the unit (the first one offered, F2 list) and a
// period (two dates with their century, the calendar on F2), the checks of each, and the
// button row of the window's action, "&Limpar" and "&Fim". A window lays out its own filters
// below and runs its action.
#include "sped/registers/other/JanelaOutras.h"

class QGridLayout;
class QGroupBox;

namespace vexqz::outras {

class JanelaUnidadePeriodo : public JanelaOutras {
    Q_OBJECT
public:
    struct Periodo {
        QString titulo;                    // the period's frame
        QString dicaInicial, dicaFinal;    // hints of the dates
        QString vaziaInicial, vaziaFinal;  // a blank date refused
    };
    // The dates of an import's period.
    static Periodo periodoImportacao(const QString& titulo);

    bool validaUnidade();
    bool validaInicial();
    virtual bool validaFinal() = 0;
    virtual void limpa() = 0;

    QLineEdit* txtUnidade;
    QLabel* lblDescUnidade;
    MaskedEdit *txtInicial, *txtFinal;
    QPushButton *cmdLimpar = nullptr, *cmdFim = nullptr;

protected:
    JanelaUnidadePeriodo(Periodo periodo, QWidget* parent);

    QVBoxLayout* raiz() const { return m_raiz; }
    QGridLayout* grade() const { return m_grade; }
    QGroupBox* quadroPeriodo() const { return m_quadroPeriodo; }
    // The unit's row at row 0 (its name over colunasNome columns) and the period's frame at
    // row 1 over colunasPeriodo columns.
    void poeUnidadePeriodo(int colunasNome, int colunasPeriodo);
    // Both dates valid and the first not after the last.
    bool periodoValido();
    // Unit, initial and final date, each in validation mode.
    bool validaFiltro();
    // Below the filters: the action's button (object name, caption, hint), "&Limpar" running
    // limpa and "&Fim" closing the window, with the hint line. Answers the action's button.
    QPushButton* criaBotoes(const QString& nome, const QString& texto, const QString& dica);

    void focoRecebido(QWidget* campo) override;

private:
    Periodo m_periodo;
    QVBoxLayout* m_raiz;
    QGridLayout* m_grade;
    QGroupBox* m_quadroPeriodo;
};

}  // namespace vexqz::outras
