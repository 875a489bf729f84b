#pragma once
// The frame of the import windows (the SPED participant, unit and item registers and the
// IN86 imports from the host tables and text files): the caption
// with user, company and server date, the hint line, hints shown while a button or field
// has the focus, F2 only where a field has a look-up, no F1 help, Enter checking a field
// before it moves on, and the run of an operation with the hourglass
// and its buttons disabled. The register that opens one is disabled, with its menu entry,
// until the import window closes (abreSubJanela).
#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;
class QHBoxLayout;

namespace vexqz {

class MaskedEdit;

class ImportWindow : public QWidget {
    Q_OBJECT
public:
    QPushButton* botao(const QString& name) const;
    QCheckBox* caixa(const QString& name) const;
    QLineEdit* campo(const QString& name) const;
    QLabel* comentario() const { return m_hint; }

    // Opens an import window for the register opener: the opener and its menu entry stay
    // disabled until it closes.
    static QWidget* abrePara(QWidget* opener, ImportWindow* janela);

protected:
    ImportWindow(const QString& nome, const QString& titulo, QWidget* parent = nullptr);
    ~ImportWindow() override;

    QLineEdit* novoCampo(const QString& name, const QString& label, int maxLength, const QString& hint);
    // A date typed through "##/##/####": its value is the eight digits DDMMYYYY (typedDigits),
    // and six digits get their century when the field is left.
    QLineEdit* novoCampoData(const QString& name, const QString& label, const QString& hint);
    // A box typed through a mask (MaskedEdit's notation); its value is typedText().
    MaskedEdit* novoCampoMascara(const QString& name, const QString& label, const QString& mask, QChar prompt,
                                 const QString& hint);
    QCheckBox* novaCaixa(const QString& name, const QString& caption, const QString& hint = {});
    QPushButton* novoBotao(const QString& name, const QString& caption, const QString& hint = {});
    QGridLayout* layoutCampos() const { return m_fields; }
    // Runs an operation: Limpar and Fim disabled (and the operation buttons given), the
    // hourglass while it runs; everything enabled again after it, whatever happens.
    void executa(const QStringList& botoesOperacao, const std::function<void()>& operacao);
    // Enter in a field moves the focus to this control.
    void enterLeva(const QString& de, const QString& para);
    // Enter in a field runs its check first; the focus moves on only when it passes.
    void enterValida(const QString& de, std::function<bool()> valida);
    // F2 in a field opens its look-up (the unit list, the calendar); elsewhere F2 does nothing.
    void consultaF2(const QString& campo, std::function<void()> consulta);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QLineEdit* adicionaCampo(QLineEdit* e, const QString& name, const QString& label, int largura, const QString& hint);
    QHash<QString, QWidget*> m_controls;
    QHash<QString, QString> m_hints;
    QHash<QString, QString> m_enter;
    QHash<QString, std::function<bool()>> m_valida;
    QHash<QString, std::function<void()>> m_consulta;
    QSet<QString> m_datas;
    QGridLayout* m_fields;
    QHBoxLayout* m_buttons;
    QLabel* m_hint;
};

}  // namespace vexqz
