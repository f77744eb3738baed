// The level from above: its static boxes, the agents with their sight, the followed agent's patrol
// points and the items of its last environment query coloured by score. World x runs right and
// world z up the screen, as in the game's window. A click picks the agent nearest to it.

const SVG = 'http://www.w3.org/2000/svg';
const PICK_RADIUS = 1.5;
const MARGIN = 1;

function shape(tag, attributes) {
  const node = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  return node;
}

/** Red for a score of 0 through yellow to green for 1, as the game's debug view colours items. */
export function scoreColor(score) {
  const s = Math.max(0, Math.min(1, score));
  const red = s < 0.5 ? 230 : Math.round(230 * (1 - s) * 2);
  const green = s < 0.5 ? Math.round(200 * s * 2) : 200;
  return `rgb(${red}, ${green}, 40)`;
}

/** The sight's shape: an arc of `fov` at the far range in front, the rest of the circle at the
 *  near range behind, both from the agent's position. */
export function sightPath(x, z, yaw, sight) {
  const half = Math.min(sight.fov, 360) / 2;
  const point = (degrees, radius) => {
    const a = ((yaw + degrees) * Math.PI) / 180;
    return [x + Math.sin(a) * radius, -(z + Math.cos(a) * radius)];
  };
  if (half >= 180) {
    const [ax, ay] = point(0, sight.far);
    const [bx, by] = point(180, sight.far);
    return `M${ax},${ay} A${sight.far},${sight.far} 0 1 1 ${bx},${by} A${sight.far},${sight.far} 0 1 1 ${ax},${ay} Z`;
  }
  const [fx1, fy1] = point(-half, sight.far);
  const [fx2, fy2] = point(half, sight.far);
  const [nx1, ny1] = point(half, sight.near);
  const [nx2, ny2] = point(-half, sight.near);
  const farLarge = sight.fov > 180 ? 1 : 0;
  const nearLarge = 360 - sight.fov > 180 ? 1 : 0;
  return `M${x},${-z} L${fx1},${fy1} A${sight.far},${sight.far} 0 ${farLarge} 1 ${fx2},${fy2} L${x},${-z} ` +
         `L${nx1},${ny1} A${sight.near},${sight.near} 0 ${nearLarge} 1 ${nx2},${ny2} Z`;
}

export class LiveMap {
  /** `pick(agentId)` is called with the agent a click lands on. */
  constructor(host, pick) {
    this.host = host;
    this.pick = pick;
    this.svg = shape('svg', { class: 'map-svg', preserveAspectRatio: 'xMidYMid meet' });
    this.staticLayer = shape('g', { class: 'map-level' });
    this.liveLayer = shape('g', { class: 'map-live' });
    this.svg.append(this.staticLayer, this.liveLayer);
    host.replaceChildren(this.svg);
    this.agents = [];
    this.svg.addEventListener('click', (event) => this.click(event));
  }

  setLevel(level) {
    this.staticLayer.replaceChildren();
    if (!level) return;
    let [x0, z0, x1, z1] = [Infinity, Infinity, -Infinity, -Infinity];
    const boxes = [...level.boxes].sort((a, b) => a[4] - b[4]);
    for (const [minX, minZ, maxX, maxZ, top] of boxes) {
      x0 = Math.min(x0, minX);
      z0 = Math.min(z0, minZ);
      x1 = Math.max(x1, maxX);
      z1 = Math.max(z1, maxZ);
      this.staticLayer.append(shape('rect', {
        x: minX, y: -maxZ, width: maxX - minX, height: maxZ - minZ, class: top > 0.2 ? 'map-wall' : 'map-floor',
      }));
    }
    for (const route of level.routes || []) {
      if (route.length < 2) continue;
      this.staticLayer.append(shape('polyline', { points: route.map(([x, z]) => `${x},${-z}`).join(' '), class: 'map-route' }));
    }
    if (Number.isFinite(x0)) {
      this.svg.setAttribute('viewBox', `${x0 - MARGIN} ${-z1 - MARGIN} ${x1 - x0 + 2 * MARGIN} ${z1 - z0 + 2 * MARGIN}`);
    }
  }

  /** Draws the agents, the hero, the followed agent's patrol points and its query's items. */
  update(session) {
    const layer = this.liveLayer;
    layer.replaceChildren();
    const followed = session.followedAgent();
    this.agents = session.agents;
    for (const agent of session.agents) {
      if (agent.sight && agent.alive) {
        layer.append(shape('path', {
          d: sightPath(agent.x, agent.z, agent.yaw, agent.sight),
          class: `map-sight${agent.sight.seeing ? ' seeing' : ''}${agent === followed ? ' followed' : ''}`,
        }));
      }
    }
    if (followed && followed.patrol.length) {
      layer.append(shape('polygon', { points: followed.patrol.map(([x, z]) => `${x},${-z}`).join(' '), class: 'map-patrol-line' }));
      for (const [x, z] of followed.patrol) {
        layer.append(shape('rect', { x: x - 0.3, y: -z - 0.3, width: 0.6, height: 0.6, class: 'map-patrol',
                                     transform: `rotate(45 ${x} ${-z})` }));
      }
    }
    if (session.eqs && followed) {
      session.eqs.items.forEach(([x, z, score, valid], index) => {
        layer.append(shape('circle', { cx: x, cy: -z, r: 0.22, class: 'map-item',
                                       fill: valid ? scoreColor(score) : '#555b66' }));
        if (index === session.eqs.picked) layer.append(shape('circle', { cx: x, cy: -z, r: 0.5, class: 'map-pick' }));
      });
    }
    if (session.hero) {
      layer.append(shape('circle', { cx: session.hero.x, cy: -session.hero.z, r: 0.55, class: 'map-hero' }));
    }
    for (const agent of session.agents) {
      const group = shape('g', { class: `map-agent${agent.alive ? '' : ' dead'}${agent === followed ? ' followed' : ''}`,
                                 'data-agent': agent.id });
      group.append(shape('circle', { cx: agent.x, cy: -agent.z, r: 0.5 }));
      const a = (agent.yaw * Math.PI) / 180;
      group.append(shape('line', { x1: agent.x, y1: -agent.z, x2: agent.x + Math.sin(a) * 0.9, y2: -(agent.z + Math.cos(a) * 0.9) }));
      const label = shape('text', { x: agent.x + 0.7, y: -agent.z - 0.6 });
      label.textContent = agent.name;
      group.append(label);
      layer.append(group);
    }
  }

  click(event) {
    const point = this.svg.createSVGPoint();
    point.x = event.clientX;
    point.y = event.clientY;
    const matrix = this.svg.getScreenCTM();
    if (!matrix) return;
    const world = point.matrixTransform(matrix.inverse());
    let best = null;
    let bestDistance = PICK_RADIUS;
    for (const agent of this.agents) {
      const distance = Math.hypot(agent.x - world.x, -agent.z - world.y);
      if (distance <= bestDistance) {
        best = agent;
        bestDistance = distance;
      }
    }
    if (best) this.pick(best.id);
  }
}
