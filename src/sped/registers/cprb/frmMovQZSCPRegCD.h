#pragma once
// Adjustments of a monthly CPRB consolidation (record P210): indicator (reduction or
// addition), adjustment code, amount, document number, reference date and a short
// description. Opened by frmMovQZSCPRegC for its unit and month; the consolidation's
// totals change only when that window initialises them.
#include "frame/RegisterWindow.h"

class QComboBox;

namespace vexqz {

class frmMovQZSCPRegCD : public RegisterWindow {
    Q_OBJECT
public:
    // unidade as stored, mesDigitos the month box's MMYYYY.
    frmMovQZSCPRegCD(const QString& unidade, const QString& descUnidade, const QString& mesDigitos,
                     QWidget* parent = nullptr);

    // The cells of the parent's grid row (indicator text, amount, code, description, document, date).
    void preencheDaGrade(const QStringList& celulas);
    void focaIndicador();
    bool validaIndicador();
    QString indicador() const { return m_indicador; }
    bool validacaoPreGravacao() override;
    void excluir() override;
    void anterior() override { navegaAjustes(false); }
    void proximo() override { navegaAjustes(true); }

    QComboBox* txtIndAjuste = nullptr;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void vaiParaChave() override;

private:
    QString validaValor(QString& v);
    void navegaAjustes(bool proximo);
    void defineIndicador(const QString& indicador);
    // The indicator got the focus: no write until the key is checked again, key captions plain.
    void indicadorRecebeFoco();
    QString m_unidade, m_mes, m_indicador;
    QLabel* m_lblIndicador = nullptr;
    QLabel* m_descAjuste = nullptr;
};

}  // namespace vexqz
