# SPDX-License-Identifier: MIT
"""Palettes as matplotlib colour maps."""

import matplotlib

matplotlib.use("Agg")

import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
import pytest  # noqa: E402

import tesmo_palette as tp  # noqa: E402

COLOURS = [[200, 10, 10], [10, 200, 10], [10, 10, 200], [250, 250, 0]]


def rendered_colours(cmap_name, n):
    """The colours of an Agg figure showing values 0..n-1 through the named map, left to right."""
    fig = plt.figure(figsize=(n, 1), dpi=20)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    ax.imshow(np.arange(n).reshape(1, n), cmap=cmap_name, aspect="auto",
              interpolation="nearest", vmin=0, vmax=n - 1)
    fig.canvas.draw()
    pixels = np.asarray(fig.canvas.buffer_rgba())[:, :, :3]
    plt.close(fig)
    width = pixels.shape[1]
    return [pixels[pixels.shape[0] // 2, int((i + 0.5) * width / n)].tolist() for i in range(n)]


def test_a_registered_palette_colours_a_figure():
    p = tp.Palette("four corners", np.array(COLOURS, dtype=np.uint8))
    assert tp.register([p, tp.Palette(None, [0])], prefix="test.") == \
        ["test.four corners", "test.four corners_r"]
    assert rendered_colours("test.four corners", 4) == COLOURS
    assert rendered_colours("test.four corners_r", 4) == COLOURS[::-1]
    assert plt.get_cmap("test.four corners").N == 4
    # Registering again replaces our own maps.
    tp.register([p.reversed()], prefix="test.")
    assert rendered_colours("test.four corners", 4) == COLOURS[::-1]


def test_register_a_folder_and_refuse_names_taken(maps):
    names = tp.register(maps, prefix="maps.")
    assert names == ["maps.fire", "maps.fire_r", "maps.ice", "maps.ice_r", "maps.cool warm",
                     "maps.cool warm_r"]
    ice = tp.read_folder(maps)[1]
    assert (np.rint(matplotlib.colormaps["maps.ice"](np.arange(len(ice)))[:, :3] * 255)
            == ice.colors).all()
    viridis = tp.samples()["Sequential"][0]
    with pytest.raises(ValueError, match="viridis"):
        tp.register([viridis])
    assert tp.pick_cmap is not None and viridis.to_matplotlib().name == "viridis"


@pytest.mark.parametrize("names,clash", [
    (["a", "a_r"], "t.a_r"),
    (["b", "b"], "t.b, t.b_r"),
    (["c", "c_r_r", "c_r"], "t.c_r, t.c_r_r"),
])
def test_register_refuses_names_that_clash_among_the_palettes(names, clash):
    palettes = [tp.Palette(name, COLOURS) for name in names]
    with pytest.raises(ValueError, match=clash):
        tp.register(palettes, prefix="t.")
    assert not any(name.startswith("t.") for name in matplotlib.colormaps)
