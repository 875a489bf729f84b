#pragma once
// What the two query windows of users and rights share: range fields (an initial value
// above a final one per criterion, with wide defaults), Enter moving along the fields, F2
// look-ups by the field's name, the focus guard while a query or a report runs, the buttons
// "&Consultar", "&Imprimir", "&Limpar", "&Fim" (and optionally "&Gera Arq."), the hint line
// and the grid.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vexqz {

class FlexGrid;

class JanelaConsulta : public QWidget {
    Q_OBJECT
public:
    // The range fields of a user and of a function, as the queries over users name them.
    static inline const QString kMatIni = QStringLiteral("txtMatriculaInicial");
    static inline const QString kMatFim = QStringLiteral("txtMatriculaFinal");
    static inline const QString kFunIni = QStringLiteral("txtFuncaoInicial");
    static inline const QString kFunFim = QStringLiteral("txtFuncaoFinal");

    struct Faixa {
        QString nome;           // "txtEmpresaInicial"
        QString rotulo;         // label above an initial field; empty for a final one
        int largura = 15;       // typing limit and the width the query pads to
        QString padrao;         // default text (design and clear)
        QString dica;
        bool limpaApostrofo = true;  // apostrophes blanked on focus loss
        QString consultaTitulo; // F2
        QString consultaSql;
    };

    explicit JanelaConsulta(QWidget* parent = nullptr);

    virtual void consultar() = 0;
    virtual void imprimir() = 0;
    virtual void limpar();

    QLineEdit* campo(const QString& nome) const;
    QString valor(const QString& nome) const;
    void setValor(const QString& nome, const QString& v);
    QPushButton* botao(const QString& nome) const;
    FlexGrid* grade() const { return m_grade; }
    QLabel* comentario() const { return m_comentario; }

protected:
    // Builds the window; call once from the subclass constructor. Fields come in pairs
    // (initial, final) and are laid out one pair per column.
    void monta(const QString& nome, const QString& caption, const QVector<Faixa>& faixas, bool geraArquivo,
               const QString& dicaGrade);
    // The fields padded for the query: the first n characters of the text (apostrophes
    // blanked) followed by blanks; written back into the fields.
    void normalizaFaixas();
    // Warning, focus to the final field and the buttons back; answers false when initial > final.
    bool comparaFaixa(const QString& inicial, const QString& final, const QString& mensagem);
    void focaCampo(const QString& nome);
    QHBoxLayout* linhaTotais() const { return m_totais; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void avanca(const QString& nome);

    QVector<Faixa> m_faixas;
    QHash<QString, QLineEdit*> m_campos;
    QHash<QString, QPushButton*> m_botoes;
    FlexGrid* m_grade = nullptr;
    QLabel* m_comentario = nullptr;
    QHBoxLayout* m_totais = nullptr;
    QString m_dicaGrade;
};

}  // namespace vexqz
