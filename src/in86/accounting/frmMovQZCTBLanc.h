#pragma once
// The accounting entries of the login company (QZCtbLanc), keyed by filing number and
// entry number. Account, cost centre and counterpart are looked up for their description
// but accepted when absent; the value must be above zero and the sign "D" or "C"; the
// history (150) is typed in a multi-line box where Enter moves on. "I&mportação" leads to
// the host and text imports, "&Gera Arquivo" to the IN86 entries file.
#include "frame/RegisterWindow.h"

class QPlainTextEdit;

namespace vexqz {

class frmMovQZCTBLanc : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZCTBLanc(QWidget* parent = nullptr);
    QPlainTextEdit* historico() const { return m_historico; }
    bool validacaoPreGravacao() override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void chaveValidada(bool existe) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;
    bool consultaF2(const QString& upperName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An optional code checked for its description: found moves on, absent stays (accepted).
    QString validaCodigo(QString& v, const QString& campo, const QString& descricao, const QString& sql, const QString& proximo,
                         const QString& vazio);
    QPlainTextEdit* m_historico = nullptr;
};

// The account and cost-centre look-ups of the accounting windows.
QString sqlContaAnalitica();
QString sqlCentroCusto();

}  // namespace vexqz
