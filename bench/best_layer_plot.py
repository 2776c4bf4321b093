#!/usr/bin/env python3
"""Summary and plot of korvane-bench-best-layer CSV files (no third-party modules).

    python3 bench/best_layer_plot.py OUT.svg NAME=FILE.csv [NAME=FILE.csv ...]

Prints per file: instances, count meeting the area and Barnes bounds, proven (and how
many of them within 0.1 s), mean, median, 95th percentile and largest seconds; draws the
seconds of every instance, sorted, on a log scale.
"""
import csv
import math
import sys

COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd"]


def load(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def summary(name, rows):
    n = len(rows)
    met = sum(int(r["count"]) == min(int(r["area_bound"]), int(r["barnes_bound"])) for r in rows)
    proven = sum(r["proven"] == "1" for r in rows)
    quick = sum(r["proven"] == "1" and float(r["seconds"]) <= 0.1 for r in rows)
    secs = [float(r["seconds"]) for r in rows]
    secs_sorted = sorted(secs)
    median = secs_sorted[n // 2] if n else 0
    p95 = secs_sorted[min(n - 1, (95 * n) // 100)] if n else 0
    print(f"{name}: {n} instances, {met} meet the area/Barnes bound, {proven} proven "
          f"({100.0 * proven / max(n, 1):.2f} %), {quick} within 0.1 s "
          f"({100.0 * quick / max(n, 1):.2f} %), mean {1000 * sum(secs) / max(n, 1):.2f} ms, "
          f"median {1000 * median:.3f} ms, 95th pct. {1000 * p95:.1f} ms, "
          f"largest {max(secs, default=0):.3f} s")
    methods = {}
    for r in rows:
        methods[r["method"]] = methods.get(r["method"], 0) + 1
    print("   found by: " + ", ".join(f"{k} {v}" for k, v in sorted(methods.items())))


def plot(out, series):
    width, height, left, right, top, bottom = 720, 420, 70, 20, 30, 50
    lo, hi = 1e-5, 100.0
    def y_of(s):
        s = min(max(s, lo), hi)
        return top + (height - top - bottom) * (math.log10(hi) - math.log10(s)) / (
            math.log10(hi) - math.log10(lo))
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="Liberation Sans, Arial, sans-serif" font-size="12">',
             f'<rect width="{width}" height="{height}" fill="white"/>',
             f'<text x="{width / 2}" y="18" text-anchor="middle" font-size="14">'
             'Best-layer search: seconds per instance, sorted</text>']
    for e in range(-5, 3):
        y = y_of(10.0 ** e)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" '
                     'stroke="#ddd"/>')
        parts.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">1e{e}</text>')
    parts.append(f'<text x="{left}" y="{height - 12}">0 %</text>')
    parts.append(f'<text x="{width - right}" y="{height - 12}" text-anchor="end">100 % of the '
                 'instances of each set</text>')
    for k, (name, rows) in enumerate(series):
        secs = sorted(float(r["seconds"]) for r in rows)
        if not secs:
            continue
        step = max(1, len(secs) // 600)
        pts = []
        for i in range(0, len(secs), step):
            x = left + (width - left - right) * i / max(len(secs) - 1, 1)
            pts.append(f"{x:.1f},{y_of(secs[i]):.1f}")
        x = width - right
        pts.append(f"{x:.1f},{y_of(secs[-1]):.1f}")
        colour = COLOURS[k % len(COLOURS)]
        parts.append(f'<polyline fill="none" stroke="{colour}" stroke-width="2" '
                     f'points="{" ".join(pts)}"/>')
        parts.append(f'<text x="{left + 10}" y="{top + 16 + 16 * k}" fill="{colour}">'
                     f'{name} ({len(secs)})</text>')
    parts.append("</svg>")
    with open(out, "w") as f:
        f.write("\n".join(parts) + "\n")


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    series = []
    for arg in sys.argv[2:]:
        name, path = arg.split("=", 1)
        rows = load(path)
        summary(name, rows)
        series.append((name, rows))
    plot(sys.argv[1], series)
    return 0


if __name__ == "__main__":
    sys.exit(main())
