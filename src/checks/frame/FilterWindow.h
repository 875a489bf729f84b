#pragma once
// What the check windows and the PIS/Cofins summary share: the caption with the user, the
// company and the server's time; range fields and the date pair on the Enter chain; the date
// validators with their error flags; the refusal that shows its message and moves the focus;
// hints on entering a field; F1 help, F2 look-ups (calendar, units, a window's own codes,
// the grid's selection copied); the form's name kept for the session while it is active.
#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vexqz {
class MaskedEdit;
}

namespace vexqz::checks {

// The status line of a listing's grid.
inline const QString kDicaGrade = QStringLiteral(
    "Consultando informações conforme parâmetros solicitados, selecione o campo para ordenação. F2-Copia seleção");

class FilterWindow : public QWidget {
    Q_OBJECT
public:
    QLineEdit* campo(const QString& nome) const;
    QPushButton* botao(const QString& nome) const;
    void setValor(const QString& nome, const QString& v);
    QLabel* comentario() const { return m_comentario; }
    bool ordemAlternada() const { return m_ordemAlternada; }
    bool modoValidacao() const { return m_modoValidacao; }

    // The filters checked and made ready for the query; false after the refusal's message.
    virtual bool validaParametros() = 0;

    // Shows a warning and puts the focus on the control; answers false for the caller.
    bool falha(const QString& mensagem, QWidget* foco);

    // The Enter validation of the date fields (flags as their names say); a valid final date
    // in interactive mode moves the focus on.
    void validaDataInicial();
    void validaDataFinal();
    bool erroDataInicial = false;
    bool erroDataFinal = false;
    // Both dates checked as Enter checks them, without moving the focus on: false after the
    // refusal's message.
    bool datasValidas();

protected:
    explicit FilterWindow(QWidget* parent);
    ~FilterWindow() override;

    // Caption before " - user (company) - date".
    void setCaption(const QString& titulo);
    // The ranges' grid in its own row of the outer layout: a column per range, its label over
    // the initial and the final field (a single field has no final one).
    void addRangeGrid(QVBoxLayout* outer);
    QLabel* addRangeColumn(const QString& rotulo, QWidget* inicial, QWidget* final_ = nullptr);
    // A range field appended to the Enter chain.
    QLineEdit* addRangeField(const QString& nome, int largura, const QString& texto, const QString& dica);
    // nome + "Inicial" and nome + "Final" (holding ultimo) in their column, initial first on the chain.
    void addRange(const QString& rotulo, const QString& nome, int largura, const QString& ultimo,
                  const QString& dicaInicial, const QString& dicaFinal);
    // txtInicial and txtFinal, appended to the Enter chain.
    void addDateFields(const QString& dicaInicial, const QString& dicaFinal);
    // The start of "&Consultar": nothing while a query runs; "&Limpar" and "&Fim" disabled
    // while the filters are validated (enabled again on a refusal), then "&Consultar" and the
    // output buttons disabled too. False when no query is to run.
    bool beginQuery();
    // The end of a query that ran: "&Consultar", "&Limpar" and "&Fim" enabled.
    void endQuery();
    // Enter in the chain: the next field, or "&Consultar" after the last one.
    void proximo(QWidget* de);

    // The controls that show their hint in the status line while they have the focus.
    virtual bool showsHint(QWidget* w) const;
    virtual QString dicaDe(QWidget* w) const;
    // F2 on a field that is neither a date nor a unit: the window's own look-up.
    virtual void ownLookup(QLineEdit*) {}

    // Hints on entering and leaving, the century of a date on leaving it, F1 and F2, Enter on
    // the dates and along the chain. Answers true for an event it consumed.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

    bool m_modoValidacao = false;
    bool m_ordemAlternada = false;
    bool m_consultando = false;
    QList<QWidget*> m_cadeia;  // Enter chain of the fields
    MaskedEdit* m_dataInicial = nullptr;
    MaskedEdit* m_dataFinal = nullptr;
    QLabel* m_comentario = nullptr;
    QGridLayout* m_faixas = nullptr;
    int m_colunaFaixa = 0;  // the grid's next column
};

}  // namespace vexqz::checks
