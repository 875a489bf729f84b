#pragma once
// The federal taxation parameters of one company (PARAMTRIBEMP), a history of rows by
// validity date: regime, class, and for PIS, Cofins, CSLL and IRPJ whether the company
// collects it, its rate, due day and revenue code, with the calculation bases and the
// IRPJ excess. A sub-window of the company register; the validity date is its key.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmTabPTributo : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabPTributo(QWidget* opener);

    bool validacaoPreGravacao() override;
    void limpar() override;
    void preencheGrade() override;
    void ordenaGrade(int col) override;
    void carregaLinhaGrade(int row) override;
    void carregaInicial();  // the newest row of the company, or the defaults

    QString codigoRegime() const { return m_regime; }
    QString codigoClasse() const { return m_classe; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void recarregaRegistro() override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void vaiParaChave() override;

private:
    QString validaVigencia(QString& v);
    void carregaRegistroTributo(const QSqlRecord& rec);
    void vigenciaRecebeFoco();

    QString m_empresa;
    QString m_regime;
    QString m_classe;
};

}  // namespace vexqz
