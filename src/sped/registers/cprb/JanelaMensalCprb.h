#pragma once
// What the two monthly CPRB registers share (the regime of a unit's month and its
// consolidation): the unit and the month as the key, the month look-up that sets the
// maintenance buttons, browsing by unit and month with wrap-around, the grid under the
// fields, the hint line and the button row, and the return from a sub-window.
#include <QSqlRecord>
#include <optional>

#include "sped/registers/cprb/CprbWindow.h"

class QComboBox;
class QGridLayout;
class QVBoxLayout;

namespace vexqz {

class FlexGrid;
class MaskedEdit;

class JanelaMensalCprb : public CprbWindow {
    Q_OBJECT
public:
    explicit JanelaMensalCprb(QWidget* parent = nullptr);

    bool validaUnidade();
    // The month check and its look-up; the row found is shown outside validation mode.
    bool validaMes();
    void limpa() override;
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    // The month grid reloaded; reached at a run's pulse, once the run has ended (LongRun::putOff).
    void carregaGrade();
    virtual void preencheGrade() = 0;
    virtual void inclui() = 0;
    virtual void altera() = 0;
    virtual void exclui() = 0;
    // The month as stored (YYYYMM, "000000" when blank).
    QString mes() const;

    MaskedEdit* txtMesApuracao;
    QLabel *lblUnidade, *lblMesApuracao, *lblDescUnidade;
    FlexGrid* grdConsulta;

protected:
    // The table read by unit and month.
    virtual QString tabela() const = 0;
    virtual QString mensagemMesInvalido() const = 0;
    virtual void mostraRegistro(const QSqlRecord& r) = 0;
    // The list field the month check leads to.
    virtual QWidget* aposMes() const = 0;
    // Empties the window's own fields (Limpar).
    virtual void limpaCampos() = 0;
    void reload() override { carregaGrade(); }
    LinhaGravada linhaGravada() const override;
    void recarregaLinha() override { validaMes(); }
    QWidget* fieldAfterKey() const override { return aposMes(); }

    // Names and titles the window and lays out the key rows (unit, month) at the top of corpo,
    // the window's own fields to go below them; answers the window's column layout.
    QVBoxLayout* montaJanela(const QString& nome, const QString& titulo, const QString& dicaMes);
    // A list of these items, none chosen.
    QComboBox* novaLista(const QString& nome, const QStringList& itens);
    // Grid, hint line and buttons below the fields.
    void montaRodape(QVBoxLayout* raiz, const QString& dicaGrade, const QList<QPushButton*>& botoes);
    // The hints of the end and browse buttons; include, change and delete wired to their actions.
    void wireRecordButtons();
    void defineBotoes(bool existe);
    void focoRecebido(QWidget* campo) override;
    void teclaJanela(int tecla) override;

    QGridLayout* corpo = nullptr;

private:
    // The key rows (unit, month) at the top of corpo.
    void montaChave(const QString& dicaMes);
    void navega(bool proximo);
};

}  // namespace vexqz
