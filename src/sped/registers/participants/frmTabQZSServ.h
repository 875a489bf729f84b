#pragma once
// The federal list of services of Lei Complementar 116/03: the groups (frmTabQZSServGrp)
// and, inside each group, the services (frmTabQZSServFed), whose key has two parts, the group
// and the service code NN.NN. A service lives only under a group that exists; a group with
// services, or a service an item names (its code without the point, any company), cannot be
// deleted.
#include "frame/CodeTableWindow.h"

namespace vexqz {

class frmTabQZSServGrp : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZSServGrp(QWidget* parent = nullptr);
    static Config especificacao();
    void limpar() override;
};

class frmTabQZSServFed : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZSServFed(QWidget* parent = nullptr);

    bool validacaoPreGravacao() override;
    void limpar() override;
    void anterior() override;
    void proximo() override;
    void carregaLinhaGrade(int row) override;

    // The group and the service made ready (cut or blank-padded to 2 and 5, apostrophes blanked).
    static QString grupoPronto(const QString& texto);
    static QString servicoPronto(const QString& texto);
    // The four characters an item stores for a service code NN.NN (characters 1-2 and 4-5).
    static QString codigoLst(const QString& servico);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void chaveValidada(bool existe) override;
    void limpaCampos() override;
    QList<Guard> guardas() override;
    QVariantList parametrosGrade() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static Config especificacao(frmTabQZSServFed* self);
    QString validaGrupo(QString& grupo);
    void usaGrupo(const QString& grupo);
    void navegaServicos(bool anterior);
    void vaiParaGrupo();
};

}  // namespace vexqz
