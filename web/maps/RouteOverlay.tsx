// A route through the map: a dashed line and a numbered badge at each place
// it visits; a person's route adds the times of its stays.
import { memo } from 'react';
import { Group, Line, Rect, Text } from 'react-konva';
import type { Point } from '../model/boardRecords';
import { formatDateTime } from '../model/dateTime';
import { MAP_TEXT_FONT, ROUTE_BADGE } from './mapSymbols';
import { badgeOffset, badgeText, badgeWidth, personRouteLanes, routeBadges, routeLine, type MapRoute, type PersonRoute } from './routeBadges';

interface RouteOverlayProps {
  route: MapRoute;
  project: (p: Point) => Point;
  color: string;
  name?: string;
  id?: string;
  showTimes?: boolean;
  lanes?: ReadonlyMap<string, number>;
}

function RouteOverlayImpl({ route, project, color, name = 'route-overlay', id, showTimes = false, lanes }: RouteOverlayProps) {
  if (route.points.length === 0) return null;
  const line = routeLine(route, project);
  return (
    <Group name={name} id={id} listening={false}>
      {line.length > 0 && (
        <Line
          name="route-line"
          points={line}
          stroke={color}
          strokeWidth={3}
          dash={[10, 7]}
          lineCap="round"
          lineJoin="round"
          perfectDrawEnabled={false}
        />
      )}
      {routeBadges(route, lanes).map((badge) => {
        const at = project(badge.point);
        const offset = badgeOffset(badge.lane);
        const text = badgeText(badge);
        const width = badgeWidth(text);
        const r = ROUTE_BADGE.r;
        return (
          <Group key={`${badge.point.x},${badge.point.y}`} name="route-badge" x={at.x + offset.x} y={at.y + offset.y}>
            <Rect x={-r} y={-r} width={width} height={18} cornerRadius={r} fill={color} stroke="#ffffff" strokeWidth={2} perfectDrawEnabled={false} />
            <Text
              name="route-number"
              x={-r}
              y={-r}
              width={width}
              height={18}
              align="center"
              verticalAlign="middle"
              text={text}
              fontFamily={MAP_TEXT_FONT}
              fontStyle="700"
              fontSize={12}
              fill="#ffffff"
            />
            {showTimes && badge.times.length > 0 && (
              <Text
                name="route-time"
                x={width - r + 3}
                y={-6}
                text={badge.times.map((time) => formatDateTime(time).slice(-5)).join(', ')}
                fontFamily={MAP_TEXT_FONT}
                fontStyle="600"
                fontSize={12}
                fill={color}
                stroke="#ffffff"
                strokeWidth={3}
                fillAfterStrokeEnabled
                perfectDrawEnabled={false}
              />
            )}
          </Group>
        );
      })}
    </Group>
  );
}

export const RouteOverlay = memo(RouteOverlayImpl);

function PersonRoutesLayerImpl({ routes, project }: { routes: readonly PersonRoute[]; project: (p: Point) => Point }) {
  if (routes.length === 0) return null;
  const lanes = personRouteLanes(routes);
  return (
    <Group name="person-routes" listening={false}>
      {routes.map((route, index) => (
        <RouteOverlay
          key={route.personId}
          route={route}
          project={project}
          color={route.color}
          name="person-route"
          id={route.personId}
          showTimes
          lanes={lanes[index]}
        />
      ))}
    </Group>
  );
}

export const PersonRoutesLayer = memo(PersonRoutesLayerImpl);
