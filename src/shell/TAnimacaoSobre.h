#pragma once

#include <vector>

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRandomGenerator>
#include <QRgb>

namespace zorv {

/// The about box's animation, one tick at a time, without widgets: picture B
/// darkens in, picture A's particles fly from B's navy places to their homes,
/// the picture waves, lightens and all starts again. The random generator
/// is seeded by the caller, so a run can be repeated.
class TAnimacaoSobre {
public:
    enum class Fase { Escurece, Particulas, Onda, Clareia };

    struct Particula {
        QPointF casa;
        QPointF posicao;
        QPointF inicio;
        QPointF passo;
        QRgb cores[4];
    };

    /// The pictures (164 x 130) and the paint box's size.
    TAnimacaoSobre(const QImage& imagemA, const QImage& imagemB, QSize caixa, quint32 semente);

    /// One tick of the timer.
    void Passo();
    /// What the paint box shows.
    const QImage& Tela() const { return m_tela; }
    Fase GetFase() const { return m_fase; }
    int Ticks() const { return m_ticks; }
    const std::vector<Particula>& Particulas() const { return m_particulas; }
    /// Where the pictures' corner sits in the box (they are centred).
    QPoint Desvio() const { return m_desvio; }
    /// The blocks of picture B holding pure navy, in box coordinates.
    const std::vector<QPointF>& Partidas() const { return m_partidas; }

    static constexpr QRgb Marinho = qRgb(0, 0, 128);

private:
    void Reinicia();
    void Escurece();
    static void Clareia(QImage& w, const QImage& r);
    void MostraOnda();
    QImage NaCaixa(const QImage& imagem) const;

    QImage m_imagemA;
    QImage m_imagemB;
    QSize m_caixa;
    QPoint m_desvio; // where the pictures sit, centred in the box
    QRandomGenerator m_aleatorio;
    QImage m_w, m_g, m_r, m_tela;
    std::vector<Particula> m_particulas;
    std::vector<QPointF> m_partidas;
    Fase m_fase = Fase::Escurece;
    int m_ticks = 0;
    int m_espera = 0;
    bool m_esperando = false;
    double m_fasOnda = 2.4;
    double m_amplitude = 1;
    double m_passoAmplitude = 0.03;
};

} // namespace zorv
