#pragma once
// A grant to the user shown in the user register (an application, a company), opened from
// there: the user as the fixed condition, the granted code as the key with its description
// beside it, the focus on the first button once the key is known, no browsing and no F1.
#include "frame/RegisterWindow.h"

class QLabel;

namespace vexqz {

class UserGrantWindow : public RegisterWindow {
    Q_OBJECT
public:
    QString usuario() const { return m_usuario; }
    QLabel* descricao() const { return m_descricao; }

protected:
    // opener: the user register; its txtMatricula names the user.
    explicit UserGrantWindow(QWidget* opener);

    // The description every grant window shares: the user (userColumn) as the fixed
    // condition, the grid's heading and stretched description column, the hints and the
    // refusals of a delete.
    Config grantConfig(const QString& windowName, const QString& title, const QString& table,
                       const QString& userColumn) const;
    // Builds the window and puts the description label beside the key.
    void buildGrant(const Config& config);
    // The key's check: the code must exist in its table; its description shows beside it.
    QString checkCode(QString& codigo, const QString& sql, const QString& mensagemAusente);

    void chaveValidada(bool existe) override;
    void limpaCampos() override;

private:
    QString m_usuario;
    QLabel* m_descricao = nullptr;
};

}  // namespace vexqz
