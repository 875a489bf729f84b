#pragma once
// The summary of PIS/Pasep and Cofins by tax situation: the kinds ticked, one statement, the
// PIS situations in one grid and the Cofins situations in another, three totals under each,
// and the printed report. Built from the check windows' parts: range fields, date
// validators, keyed grids and one sort toggle shared by both grids.
#include <QWidget>

#include "checks/summary/ResumoSituacao.h"
#include "platform/FlexGrid.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vexqz {
class MaskedEdit;
}

namespace vexqz::checks {

class frmConQZSRStrib : public QWidget {
    Q_OBJECT
public:
    explicit frmConQZSRStrib(QWidget* parent = nullptr);

    void consultar();
    bool validaParametros();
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
    QLineEdit* campo(const QString& nome) const;
    void setValor(const QString& nome, const QString& valor);
    QPushButton* botao(const QString& nome) const;
    bool ordemAlternada() const { return m_ordemAlternada; }

    void validaDataInicial();
    void validaDataFinal();
    void cliqueCredito();
    bool erroDataInicial = false;
    bool erroDataFinal = false;
    bool erroCredito = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void monta();
    void montaGrades();
    void requery();
    void proximo(QWidget* de);
    bool falha(const QString& mensagem, QWidget* foco);

    bool m_modoValidacao = false;
    bool m_ordemAlternada = false;
    bool m_consultando = false;
    QList<QWidget*> m_cadeia;
    MaskedEdit* m_dataInicial = nullptr;
    MaskedEdit* m_dataFinal = nullptr;
    QCheckBox* m_tipos[kTiposResumo] = {};
    QCheckBox* m_credito[2] = {};
    FlexGrid* m_gradePis = nullptr;
    FlexGrid* m_gradeCofins = nullptr;
    QLabel* m_totais[6] = {};
    QLabel* m_comentario = nullptr;
};

}  // namespace vexqz::checks
