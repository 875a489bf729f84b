#pragma once
// The foreign-trade registers of the company's units: export dispatches (QZCexExp, one row
// per document and DDE, with its RE) and import declarations (QZCexImp, one row per
// document and DI). One window class in two configurations: the key is the unit, the
// document model (it must exist in QZCodDocF), the series, the number (6, zero-filled)
// and the DDE (12) or DI (10). "&Gera Arquivo" leads to the IN86 file of the unit and
// period; the chooser offers the text import only (a unit typed in its window).
#include "frame/RegisterWindow.h"
#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz {

class frmMovQZCEX : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZCEX(bool importacao, QWidget* parent = nullptr);
    bool importacao() const { return m_importacao; }

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void limpaCampos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The entry starts at the unit, the first link of the key.
    void vaiParaChave() override;

private:
    bool m_importacao;
    QLabel* m_descUnidade = nullptr;
    QLabel* m_descModelo = nullptr;
};

// The document number as the register keys it: trimmed and zero-filled to 6 on the left.
QString NumeroDocumentoCEX(const QString& numero);

namespace in86 {
// The IN86 files of foreign trade (frmMovQZCEXEExp, 44; frmMovQZCEXIExp, 31).
ConfigGerador ConfigExportacao();
ConfigGerador ConfigImportacao();
SelecaoIN86 SelecaoComercioExterior(bool importacao, const QString& unidade, const QString& inicial,
                                    const QString& final);
MontadorRegistro MontadorComercioExterior(bool importacao);
// The text-import lines (44 and 31 characters) of a unit chosen in the window.
LayoutImportacao LayoutImportacaoComercioExterior(bool importacao);
}  // namespace in86

}  // namespace vexqz
