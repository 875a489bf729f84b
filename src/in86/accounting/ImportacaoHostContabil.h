#pragma once
// The imports of the accounting registers from the host ledger of one chart (plan):
// posting lines with their history lines joined into entries, and monthly balances with
// the signed brought-forward value turned into amount and "D"/"C". The host rows are read
// one at a time and every row is replaced by key in one transaction, as every host run writes
// (forEachHostRow: counted once its batch is committed); a posting line without history is
// listed, not imported; a row another station holds stops the run with what was written
// before it, and so does a lost connection, told once.
//
// The entries' key has no plan: importing a second plan replaces the first plan's rows of
// the same batch and line.
#include <QDate>
#include <QString>
#include <QWidget>

#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "in86/frame/In86Window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vexqz::in86 {

ResultadoImportacaoHost ImportaLancamentosHost(const QString& plano, const QDate& inicial, const QDate& final);
// Months from the first day of the initial month to the first day of the final month.
ResultadoImportacaoHost ImportaSaldosHost(const QString& plano, const QDate& mesInicial, const QDate& mesFinal);

// The window of either import (frmMovQZCTBLIer, frmMovQZCTBSIer).
class JanelaImportacaoContabil : public In86Window {
    Q_OBJECT
public:
    explicit JanelaImportacaoContabil(bool saldos, QWidget* parent = nullptr);

    bool validaPlano();
    bool validaInicial();
    bool validaFinal();
    bool ValidaCampos();
    void importar();
    void limpar();

    QLineEdit* campo(const QString& nome) const;
    QPushButton* botao(const QString& nome) const;
    QListWidget* ocorrencias() const { return m_lista; }
    QLabel* descricaoPlano() const { return m_descricao; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool validaPeriodo(QLineEdit* e, const QString& vazio);
    bool falha(QWidget* w, const QString& msg);
    QDate data(QLineEdit* e) const;

    bool m_saldos;
    bool m_validacao = false;
    QLineEdit* m_plano = nullptr;
    QLineEdit* m_inicial = nullptr;
    QLineEdit* m_final = nullptr;
    QLabel* m_descricao = nullptr;
    QLabel* m_moeda = nullptr;
    QLabel* m_hint = nullptr;
    QListWidget* m_lista = nullptr;
    QPushButton* m_importar = nullptr;
    QPushButton* m_limpar = nullptr;
    QPushButton* m_fim = nullptr;
};

}  // namespace vexqz::in86
