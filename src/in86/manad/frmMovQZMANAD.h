#pragma once
// The MANAD file window: the period, the output file, CEI and NIT, the finality and the
// centralisation options, the accountant's and the technician's participant codes with
// their service dates. "&Gera Arquivo" checks every field again and writes the file
// (GeraArquivoManad); the status line names each block as it begins and ends with
// "Processamento Efetuado." only after a complete file.
#include <QHash>
#include <QList>
#include <QWidget>

#include "in86/manad/GeradorManad.h"
#include "in86/frame/In86Window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexqz {

class frmMovQZMANAD : public in86::In86Window {
    Q_OBJECT
public:
    explicit frmMovQZMANAD(QWidget* parent = nullptr);

    // --- Actions (public so tests drive them) ---
    bool valida(const QString& nome);     // the Enter check of a field
    bool ValidaCampos();
    void escolheArquivo();
    void escolheFinalidade(int indice);
    void escolheCentralizacao(int indice);
    void gera();
    void limpar();

    QLineEdit* campo(const QString& nome) const;
    QPushButton* botao(const QString& nome) const;
    QLabel* status() const { return m_status; }
    QLabel* comentario() const { return m_hint; }
    in86::ParametrosManad parametros() const;
    const in86::ResultadoManad& resultado() const { return m_resultado; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool validaData(const QString& nome, const QString& vazia, bool opcional);
    bool validaPeriodo(const QString& ini, const QString& fim, const QString& msgOrdem, bool opcionalFim);
    bool validaNumero(const QString& nome, int largura, const QString& msg);
    bool validaParticipante(const QString& nome, QLabel* rotulo, const QString& vazio);
    bool falha(QWidget* w, const QString& msg);
    void foca(const QString& nome);
    QLineEdit* novoCampo(const QString& nome, const QString& mascara, int largura, const QString& hint);

    QHash<QString, QLineEdit*> m_campos;
    QHash<QWidget*, QString> m_hints;
    QStringList m_ordem;
    QList<QRadioButton*> m_finalidades, m_centralizacoes;
    QLabel* m_nomeCont = nullptr;
    QLabel* m_nomeTec = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_gerar = nullptr;
    QPushButton* m_limpar = nullptr;
    QPushButton* m_fim = nullptr;
    int m_finalidade = 0;
    int m_centralizacao = -1;
    bool m_validacao = false;
    in86::ResultadoManad m_resultado;
};

}  // namespace vexqz
