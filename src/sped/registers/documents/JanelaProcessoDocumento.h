#pragma once
// The processes and concession acts an acquisition document cites (records C509, D111, D509):
// a process number of up to 20 characters and its origin.
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "sped/registers/notedetail/DocumentDetailWindow.h"

class QComboBox;

namespace vexqz::docs {

class JanelaProcessoDocumento : public DocumentDetailWindow {
    Q_OBJECT
public:
    explicit JanelaProcessoDocumento(const Modulo& modulo, QWidget* parent = nullptr);

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override { return txtNumeroProc; }
    bool validaOrigem();
    bool validaTudo() override;

    QLineEdit* txtNumeroProc;
    QComboBox* txtOrigem;
    QLabel* lblNumeroProc;

protected:
    const DocumentTable& tabelaDetalhe() const override { return *m_modulo.processos; }
    QLabel* rotuloChave() const override { return lblNumeroProc; }
    QWidget* proximoAposChave() const override;
    QString wrapAnterior() const override { return QString(20, QLatin1Char('Z')); }
    QString wrapProximo() const override { return QString(20, QLatin1Char(' ')); }
    std::optional<QString> normalizaChave() override;
    QString chaveDeNavegacao() override;
    void mostraRegistro(const QSqlRecord& r) override;
    QVariantList valores() const override;
    void limpaCampos() override;

private:
    const Modulo& m_modulo;
    QString m_origem;
};

}  // namespace vexqz::docs
