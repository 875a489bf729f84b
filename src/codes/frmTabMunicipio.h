#pragma once
// Municipalities (GRLAMUNI): the key is the federation unit and the abbreviated description
// (the city name the other registers store), each validated on its own Enter; the IBGE code
// may be shared after a warning. "&Verifica Município" looks the municipality up in the IBGE
// list and writes code, names and UF back here.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmVerMIBGE;

class frmTabMunicipio : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabMunicipio(QWidget* parent = nullptr);

    bool validaUF();                     // Enter on txtCódigo
    bool validacaoPreGravacao() override;
    void recarregaRegistro() override;
    void limpar() override;
    void anteriorMunicipio();
    void proximoMunicipio();
    // "&Verifica Município": the verification window, or nullptr when the IBGE list could
    // not be opened (the error was shown and this window is usable again).
    frmVerMIBGE* verificaMunicipio();

protected:
    QList<Guard> guardas() override;
    bool consultaF2(const QString& upperName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString validaMunicipio(QString& v);
    QString validaCodigo(QString& v);
    void navegaMunicipio(bool paraTras);
};

}  // namespace vexqz
